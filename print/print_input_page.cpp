// Page 1: the input rows of the module panels and the relay-input panel, with their cells,
// lines and the output column, as the grid shows them scrolled to the top.
#include "print/print_canvas.h"

namespace dun7 {

namespace {

constexpr int kCellTextPoints = 8;
constexpr int kSlots = design::kSlotCount;
constexpr int kOutputs = design::kOutputCount;
constexpr int kFirstBlockBus = static_cast<int>(GridPanel::PanFB);

// Silver under the shown input panels, from the top of the grid.
QRect inputBackground(const GridState& g) {
    // Mvdi1 is always counted; Mvdi2 and Dv add their heights only when visible.
    const GridElement& first = g.panel(GridPanel::PanMvdi1);
    int height = first.height;
    for (const GridPanel p : {GridPanel::PanMvdi2, GridPanel::PanDv}) {
        if (g.panel(p).visible) height += g.panel(p).height;
    }
    // Ten screen pixels of silver below the last panel. This rectangle is also the content size
    // given to beginGrid, so the page scale is chosen to fit it.
    return QRect(0, 0, first.width, height + 10);
}

bool printedOnInputPage(Heading h) {
    // Headings 11, 14 and 15 never appear on page 1, even when shown.
    return h != Heading::Label11 && h != Heading::Label14 && h != Heading::Label15;
}

}  // namespace

void drawCellsOfRows(PrintCanvas& canvas, int first, int last) {
    canvas.elements(GridArray::SignalCells, first, last);
    // Each text array follows its cell array so the texts are painted over their cells; numbers
    // and delays are bold, markers plain.
    canvas.texts(GridArray::CellNumberTexts, first, last, kCellTextPoints, true);
    canvas.elements(GridArray::DelayCells, first, last);
    canvas.texts(GridArray::DelayTexts, first, last, kCellTextPoints, true);
    canvas.elements(GridArray::OutputCells, first, last);
    canvas.texts(GridArray::Module1Markers, first, last, kCellTextPoints, false);
    canvas.outputLists(GridArray::Module1Lists, first, last, kCellTextPoints);
    canvas.texts(GridArray::Module2Markers, first, last, kCellTextPoints, false);
    canvas.outputLists(GridArray::Module2Lists, first, last, kCellTextPoints);
    canvas.texts(GridArray::BlockingMarkers, first, last, kCellTextPoints, false);
}

void drawInputPage(PrintCanvas& canvas) {
    const QRect background = inputBackground(canvas.grid());
    canvas.beginGrid(0, background.size());
    canvas.fill(background, QColor::fromRgb(colour::kSilver));

    for (int h = 0; h < design::kHeadingCount; ++h) {
        const auto heading = static_cast<Heading>(h);
        if (!printedOnInputPage(heading) || !canvas.shown(GridArray::Headings, h)) continue;
        // Only headings whose top lies inside the silver area are drawn; the grid is mapped for
        // that area alone.
        if (canvas.rect(GridArray::Headings, h).top() < background.height()) {
            canvas.heading(heading);
        }
    }

    // Painting order sets what covers what: lines and bus bars first, then dots, the output
    // column, contacts, panels, and the cells with their texts on top.
    canvas.elements(GridArray::RowLines, 0, kSlots);
    canvas.elements(GridArray::TapLines, 0, kSlots);
    // Only bus bars whose index is below the PanFB enumerator's value.
    canvas.elements(GridArray::InputBusBars, 0, kFirstBlockBus);
    canvas.elements(GridArray::TapDots, 0, kSlots);

    canvas.elements(GridArray::OutputBusBars, 0, kFirstBlockBus);
    canvas.elements(GridArray::OutputStubs, 0, kOutputs);
    canvas.elements(GridArray::OutputLabelPanels, 0, kOutputs);
    canvas.elements(GridArray::OutputNumberPanels, 0, kOutputs);
    canvas.elements(GridArray::OutputSymbols, 0, kOutputs);

    canvas.contacts(0, kSlots);
    canvas.elements(GridArray::LabelPanels, 0, kSlots);
    canvas.elements(GridArray::NumberPanels, 0, kSlots);

    drawCellsOfRows(canvas, 0, kSlots);
    canvas.endGrid();
}

}  // namespace dun7
