#pragma once

// The main window's cell grid as plain data. Every control of the grid exists from the start;
// a configuration shows a subset of them and fills in captions, colours and hints. The model's
// refresh operations change this struct only; the window's grid widget renders it and reports
// clicks as (array, index).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/entry_field.h"
#include "model/grid_geometry.h"

namespace dun7 {

// How an element is drawn. Bars lie beneath everything else in their container (row lines run
// under the cells they reach); circles lie on top of bars.
enum class ElementKind : std::uint8_t {
    Panel,         // raised panel with a caption
    Text,          // static text on its own background
    SunkenText,    // static text with a sunken border
    Label,         // caption on the background colour
    Bar,           // filled rectangle in the background colour: lines and bus bars
    Circle,        // ellipse filled with the background, outlined in the text colour
    Picture,       // shows `picture`
    ToggleButton,  // two-state button; `down` is its state
    PushButton,
    EntryField,  // `caption` is the field's text
    DropDown,    // `caption` is the selected item
};

// The container an element's left/top refer to. The four panels lie in the scroll area; texts
// inside a cell or a block body belong to the cell or body with the same row or block index.
enum class GridHost : std::uint8_t {
    PanMvdi1,
    PanMvdi2,
    PanDv,
    PanFB,
    ScrollArea,  // the grid's scroll area: the four panels and the in-place label editor
    TopStrip,    // the controls above the grid
    SignalCell,  // PanelS / PanelFS of the same row
    DelayCell,   // PanelZ of the same row
    OutputCell,  // PanelV of the same row
    BlockBody,   // PanelBl of the same block
};

constexpr GridHost hostOf(GridPanel panel) {
    return static_cast<GridHost>(panel);
}

enum class TextAlign : std::uint8_t { Left, Centre };

enum class GridPicture : std::uint8_t {
    None,
    AndSymbol,         // ImaAnd: blocks of types AND and NAND
    OrSymbol,          // ImaOr: OR and NOR
    HysteresisSymbol,  // ImaGist
    OutputSymbol,      // Image1..Image16 at the end of an output stub
};

struct GridElement {
    std::string name;  // the control's name in the main window ("PanelZ7", "ShVyh1")
    ElementKind kind = ElementKind::Panel;
    GridHost host = GridHost::PanMvdi1;
    bool visible = false;
    bool enabled = true;
    bool down = false;
    std::string caption;  // UTF-8
    std::string hint;     // UTF-8
    Rgb textColour = colour::kBlack;
    Rgb background = colour::kButtonFace;
    int tag = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool bold = false;
    TextAlign align = TextAlign::Centre;
    GridPicture picture = GridPicture::None;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// The 12 heading labels in the order the model keeps them.
enum class Heading : std::uint8_t {
    Label3,   // "Выходы МР"
    Label4,   // "Дискретные входы МР"
    Label7,   // "Входы БВК"
    Label8,   // "Выходы"
    Label9,   // "МР №1"
    Label10,  // "Сигнализация            "
    Label11,  // "Вн. квит." (above the grid, beside PVnKvit)
    Label13,  // "Вход внеш. квитир. "
    Label14,  // "Функциональные блоки"
    Label15,  // "Изм. № устр." (above the grid, beside CBoxUstrZ)
    Label19,  // "Задержка,с"
    Label20,  // "МР №2"
};

// Controls above the grid that commands show, hide or fill.
enum class StripControl : std::uint8_t {
    Label2,      // "Устр. №"
    CBoxUstr,    // device number for exchanges
    Label5,      // " Исполнение"
    Edit1,       // first part of the variant code
    Edit2,       // second part of the variant code
    Button2,     // "Создать конфигурацию"
    PVnKvit,     // external acknowledgement
    CBoxUstrZ,   // device number the scheme carries
    EditNUstrZ,  // device-number entry, kept hidden
    EditText,    // in-place output label editor (lies in the scroll area)
};
inline constexpr int kStripControlCount = 10;

// Symbol templates, hidden in PanFB; block symbols copy their pictures.
enum class SymbolTemplate : std::uint8_t { ImaAnd, ImaOr, ImaGist };
inline constexpr int kSymbolTemplateCount = 3;

template <std::size_t N>
using GridElements = std::array<GridElement, N>;

struct GridState {
    // Input slots, index = slot 0..31.
    GridElements<design::kSlotCount> contactButtons;  // NOTVh11..NOTVh132
    GridElements<design::kSlotCount> labelPanels;     // PText1..PText32
    GridElements<design::kSlotCount> numberPanels;    // Panelvx1..Panelvx24, PanelDvx1..PanelDvx8
    GridElements<design::kSlotCount> tapLines;        // S1..S32
    GridElements<design::kSlotCount> tapDots;         // Sh1..Sh32

    // All rows, index = row 0..39 (32 + b: output of block b).
    GridElements<design::kRowCount> signalCells;      // PanelS1..PanelS32, PanelFS1..PanelFS8
    GridElements<design::kRowCount> cellNumberTexts;  // StN1..StN40, inside the signalling cells
    GridElements<design::kRowCount> delayCells;       // PanelZ1..PanelZ40
    GridElements<design::kRowCount> delayTexts;       // StZ1..StZ40, inside the delay cells
    GridElements<design::kRowCount> outputCells;      // PanelV1..PanelV40
    GridElements<design::kRowCount> module1Markers;   // StMRI1..StMRI40, inside the output cells
    GridElements<design::kRowCount> module1Lists;     // StM1..StM40
    GridElements<design::kRowCount> module2Markers;   // StMRII1..StMRII40
    GridElements<design::kRowCount> module2Lists;     // StMM1..StMM40
    GridElements<design::kRowCount> blockingMarkers;  // StB1..StB40
    GridElements<design::kRowCount> rowLines;         // Sm1..Sm40

    // Output column, index k: 0..7 outputs 1..8 of "МР №1", 8..15 outputs 1..8 of "МР №2".
    GridElements<design::kOutputCount> outputNumberPanels;  // Panelvyx1..Panelvyx16
    GridElements<design::kOutputCount> outputLabelPanels;   // PTextV1..PTextV16
    GridElements<design::kOutputCount> outputStubs;         // Sv1..Sv16
    GridElements<design::kOutputCount> outputSymbols;       // Image1..Image16

    // Function blocks, index b = block number − 1.
    GridElements<design::kBlockCount> blockBodies;         // PanelBl1..PanelBl8
    GridElements<design::kBlockCount> blockSymbols;        // ImaF1..ImaF8, inside the bodies
    GridElements<design::kBlockCount> blockNumberPanels;   // PanelF1..PanelF8, inside the bodies
    GridElements<design::kBlockCount> blockOutputCircles;  // ShVyi1..ShVyi8
    GridElements<design::kBlockCount> feedbackLines;       // SFv1..SFv8 (horizontal)
    GridElements<design::kBlockCount> feedbackRisers;      // SFvv1..SFvv8 (vertical)

    // Block inputs, index 4·b + k for input k of block b.
    GridElements<design::kBlockInputCount> sourceTexts;        // StIV1..StIV32
    GridElements<design::kBlockInputCount> sourceNumberTexts;  // StNV1..StNV32
    GridElements<design::kBlockInputCount> inputCircles;       // ShVi1..ShVi32
    GridElements<design::kBlockInputCount> inputLines;         // Sf1..Sf32

    // Index = GridPanel: PanMvdi1, PanMvdi2, PanDv, PanFB.
    GridElements<4> panels;
    GridElements<4> inputBusBars;   // ShVh1, ShVh2, ShDv, ShFB (olive)
    GridElements<4> outputBusBars;  // ShVyh1, ShVyh2, ShDVyh, ShFBVyh (maroon)

    GridElements<kSymbolTemplateCount> symbolTemplates;  // index = SymbolTemplate
    GridElements<design::kHeadingCount> headings;        // index = Heading
    GridElements<kStripControlCount> controls;           // index = StripControl

    GridElement& panel(GridPanel p) { return panels[index(p)]; }
    const GridElement& panel(GridPanel p) const { return panels[index(p)]; }
    GridElement& inputBus(GridPanel p) { return inputBusBars[index(p)]; }
    const GridElement& inputBus(GridPanel p) const { return inputBusBars[index(p)]; }
    GridElement& outputBus(GridPanel p) { return outputBusBars[index(p)]; }
    const GridElement& outputBus(GridPanel p) const { return outputBusBars[index(p)]; }
    GridElement& heading(Heading h) { return headings[index(h)]; }
    const GridElement& heading(Heading h) const { return headings[index(h)]; }
    GridElement& control(StripControl c) { return controls[index(c)]; }
    const GridElement& control(StripControl c) const { return controls[index(c)]; }
    GridElement& symbolTemplate(SymbolTemplate t) { return symbolTemplates[index(t)]; }
    const GridElement& symbolTemplate(SymbolTemplate t) const { return symbolTemplates[index(t)]; }

private:
    template <class E>
    static constexpr std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }
};

// The grid as the window's form describes it, before any configuration exists: every element
// placed, captioned and coloured; the four panels and nearly every row control hidden; both
// device number boxes at "1".
GridState makeDesignGrid();

// The arrays of GridState, for code that walks the whole grid (the renderer, click reports).
enum class GridArray : std::uint8_t {
    ContactButtons,
    LabelPanels,
    NumberPanels,
    TapLines,
    TapDots,
    SignalCells,
    CellNumberTexts,
    DelayCells,
    DelayTexts,
    OutputCells,
    Module1Markers,
    Module1Lists,
    Module2Markers,
    Module2Lists,
    BlockingMarkers,
    RowLines,
    OutputNumberPanels,
    OutputLabelPanels,
    OutputStubs,
    OutputSymbols,
    BlockBodies,
    BlockSymbols,
    BlockNumberPanels,
    BlockOutputCircles,
    FeedbackLines,
    FeedbackRisers,
    SourceTexts,
    SourceNumberTexts,
    InputCircles,
    InputLines,
    Panels,
    InputBusBars,
    OutputBusBars,
    SymbolTemplates,
    Headings,
    Controls,
};

// Calls visit(GridArray, int index, element) for every element, array by array in the order
// above. Grid may be const.
template <class Grid, class Visit>
void forEachElement(Grid& grid, Visit&& visit) {
    const auto walk = [&visit](GridArray array, auto& elements) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            visit(array, static_cast<int>(i), elements[i]);
        }
    };
    walk(GridArray::ContactButtons, grid.contactButtons);
    walk(GridArray::LabelPanels, grid.labelPanels);
    walk(GridArray::NumberPanels, grid.numberPanels);
    walk(GridArray::TapLines, grid.tapLines);
    walk(GridArray::TapDots, grid.tapDots);
    walk(GridArray::SignalCells, grid.signalCells);
    walk(GridArray::CellNumberTexts, grid.cellNumberTexts);
    walk(GridArray::DelayCells, grid.delayCells);
    walk(GridArray::DelayTexts, grid.delayTexts);
    walk(GridArray::OutputCells, grid.outputCells);
    walk(GridArray::Module1Markers, grid.module1Markers);
    walk(GridArray::Module1Lists, grid.module1Lists);
    walk(GridArray::Module2Markers, grid.module2Markers);
    walk(GridArray::Module2Lists, grid.module2Lists);
    walk(GridArray::BlockingMarkers, grid.blockingMarkers);
    walk(GridArray::RowLines, grid.rowLines);
    walk(GridArray::OutputNumberPanels, grid.outputNumberPanels);
    walk(GridArray::OutputLabelPanels, grid.outputLabelPanels);
    walk(GridArray::OutputStubs, grid.outputStubs);
    walk(GridArray::OutputSymbols, grid.outputSymbols);
    walk(GridArray::BlockBodies, grid.blockBodies);
    walk(GridArray::BlockSymbols, grid.blockSymbols);
    walk(GridArray::BlockNumberPanels, grid.blockNumberPanels);
    walk(GridArray::BlockOutputCircles, grid.blockOutputCircles);
    walk(GridArray::FeedbackLines, grid.feedbackLines);
    walk(GridArray::FeedbackRisers, grid.feedbackRisers);
    walk(GridArray::SourceTexts, grid.sourceTexts);
    walk(GridArray::SourceNumberTexts, grid.sourceNumberTexts);
    walk(GridArray::InputCircles, grid.inputCircles);
    walk(GridArray::InputLines, grid.inputLines);
    walk(GridArray::Panels, grid.panels);
    walk(GridArray::InputBusBars, grid.inputBusBars);
    walk(GridArray::OutputBusBars, grid.outputBusBars);
    walk(GridArray::SymbolTemplates, grid.symbolTemplates);
    walk(GridArray::Headings, grid.headings);
    walk(GridArray::Controls, grid.controls);
}

}  // namespace dun7
