#pragma once

// Design layout of the main window's cell grid: panel tops, pitches, column positions, colours,
// captions and hints as the window shows them before any configuration exists. Every number that
// places a grid element lives here, so the grid builder, the refresh operations and the renderer
// agree on one layout.
//
// Geometry is in screen pixels. An element's left/top are relative to its container: one of the
// four grid panels, the grid's scroll area, the control strip above the grid, or (for texts
// inside a cell or block body) that cell. The text budget is 7 pixels per character of an
// 8-9 point sans font.

#include <cstdint>
#include <string_view>

#include "model/entry_field.h"
#include "model/records.h"
#include "model/variant.h"

namespace dun7 {

// The four panels of the grid, top to bottom in the scroll area; also the index of each panel's
// bus bars.
enum class GridPanel : std::uint8_t { PanMvdi1, PanMvdi2, PanDv, PanFB };

namespace colour {

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kSilver = 0xC0C0C0;
inline constexpr Rgb kBlue = 0x0000FF;
inline constexpr Rgb kOlive = 0x808000;
inline constexpr Rgb kMaroon = 0x800000;
// The system's face colour of buttons and panels (the Windows default); number panels return to
// it when deselected.
inline constexpr Rgb kButtonFace = 0xF0F0F0;
// Selection highlight of number panels.
inline constexpr Rgb kAqua = 0x00FFFF;
// Backgrounds of a light-board cell number: warning, alarm, indication.
inline constexpr Rgb kYellow = 0xFFFF00;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kLime = 0x00FF00;

}  // namespace colour

namespace design {

// --- Counts and indexes ---------------------------------------------------------------------

inline constexpr int kSlotCount = dun7::kSlotCount;  // input slots, rows 0..31
inline constexpr int kRowCount = 40;             // plus the outputs of the 8 blocks, rows 32..39
inline constexpr int kFirstBlockRow = 32;        // row of block 1's output
inline constexpr int kSlotsPerModulePanel = 12;  // slots 0..11 in PanMvdi1, 12..23 in PanMvdi2
inline constexpr int kFirstRelayInputSlot = dun7::kRelayInputFirstSlot;  // slots 24..31 in PanDv
inline constexpr int kOutputCount = 16;  // output column: 0..7 "МР №1", 8..15 "МР №2"
inline constexpr int kOutputsPerModule = 8;
inline constexpr int kBlockCount = static_cast<int>(dun7::kBlockCount);
inline constexpr int kInputsPerBlock = 4;
inline constexpr int kBlockInputCount = kBlockCount * kInputsPerBlock;  // index 4·b + k
inline constexpr int kHeadingCount = 12;
inline constexpr int kDeviceNumberItems = 31;  // device number boxes offer "1".."31"

constexpr bool isGridRow(int row) {
    return row >= 0 && row < kRowCount;
}

// The four panels of the grid, top to bottom.
inline constexpr GridPanel kPanelsTopDown[] = {GridPanel::PanMvdi1, GridPanel::PanMvdi2,
                                               GridPanel::PanDv, GridPanel::PanFB};

// --- Text budget ----------------------------------------------------------------------------

inline constexpr int kCharWidth = 7;
inline constexpr int kLabelMaxChars = 10;  // input and output text labels

// Characters of a UTF-8 text (Cyrillic letters take two bytes).
constexpr int charCount(std::string_view utf8) {
    int count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Width of a caption-only label: its characters plus a small margin.
constexpr int labelWidth(std::string_view caption) {
    return charCount(caption) * kCharWidth + 4;
}

// --- Panels ---------------------------------------------------------------------------------

inline constexpr int kPanelWidth = 800;
inline constexpr int kPanMvdi1Top = 0;
inline constexpr int kPanMvdi2Top = 416;
inline constexpr int kPanDvTop = 802;
inline constexpr int kPanFbTop = 1073;
// PanMvdi1 and PanFB open with a strip of heading labels above their first row or block.
inline constexpr int kHeadingStripHeight = 32;
inline constexpr int kHeadingLineTop1 = 2;   // upper line of the strip
inline constexpr int kHeadingLineTop2 = 17;  // lower line of the strip
inline constexpr int kLabelHeight = 14;

// --- Rows -----------------------------------------------------------------------------------

inline constexpr int kRowPitch = 32;
inline constexpr int kCellHeight = 33;  // one more than the pitch: neighbouring rows share a border
// Horizontal lines (row lines, taps, stubs) run through the middle of a row.
inline constexpr int kLineThickness = 2;
inline constexpr int kRowLineOffset = 15;
inline constexpr int kBusWidth = 5;
// A bus bar drawn for the rows in use runs this far past the first and the last line it collects.
inline constexpr int kBusOverhang = 2;
inline constexpr int kDotSize = 9;  // tap dots and inversion circles

// Columns of an input row, left to right (left edge and width within the panel).
inline constexpr int kContactLeft = 4;
inline constexpr int kContactSize = 25;
inline constexpr int kContactTopOffset = 4;
inline constexpr int kLabelPanelLeft = 32;
inline constexpr int kLabelPanelWidth = 84;
inline constexpr int kNumberLeft = 118;
inline constexpr int kNumberWidth = 32;
// Row lines start at the number panel and run right, beneath the cells, to where the refresh
// operations end them.
inline constexpr int kRowLineLeft = kNumberLeft + kNumberWidth;
inline constexpr int kInputBusLeft = 168;  // ShVh1, ShVh2, ShDv, ShFB
inline constexpr int kInputBusMiddle = kInputBusLeft + kBusWidth / 2;
inline constexpr int kTapLeft = kRowLineLeft;
inline constexpr int kTapWidth = kInputBusMiddle - kTapLeft;
inline constexpr int kTapDotLeft = kInputBusMiddle - kDotSize / 2;
inline constexpr int kTapDotTopOffset = 12;
inline constexpr int kSignalLeft = 292;
inline constexpr int kSignalWidth = 60;
inline constexpr int kDelayLeft = 356;
inline constexpr int kDelayWidth = 40;
inline constexpr int kOutputCellLeft = 400;
inline constexpr int kOutputCellWidth = 190;
inline constexpr int kOutputBusLeft = 600;  // ShVyh1, ShVyh2, ShDVyh, ShFBVyh
inline constexpr int kOutputBusMiddle = kOutputBusLeft + kBusWidth / 2;

// Texts inside a cell (left, top, width, height within the cell). The cell's own caption
// ("т сиг", " t", " МР") stays left of the first text.
inline constexpr int kCellTextTop = 8;
inline constexpr int kCellTextHeight = 17;
inline constexpr int kCellNumberLeft = 35;  // StN in PanelS
inline constexpr int kCellNumberWidth = 22;
inline constexpr int kDelayTextLeft = 14;  // StZ in PanelZ
inline constexpr int kDelayTextWidth = 22;
inline constexpr int kMarkerWidth = 12;  // StMRI, StMRII
inline constexpr int kModule1MarkerLeft = 22;
inline constexpr int kModule1ListLeft = 36;
inline constexpr int kModule2MarkerLeft = 96;
inline constexpr int kModule2ListLeft = 110;
inline constexpr int kBlockingLeft = 170;
inline constexpr int kBlockingWidth = 16;
// An output list holds up to eight entries "1,2,...,8,": two lines of four entries each.
inline constexpr int kListWidth = 58;
inline constexpr int kListTop = 3;
inline constexpr int kListHeight = 27;

// Output column (16 rows at the input row pitch: 0..11 in PanMvdi1, 12..15 in PanMvdi2).
inline constexpr int kStubLeft = kOutputBusMiddle;
inline constexpr int kSymbolLeft = 668;
inline constexpr int kStubWidth = kSymbolLeft - kStubLeft;
inline constexpr int kSymbolSize = 16;
inline constexpr int kSymbolTopOffset = 8;
inline constexpr int kOutputNumberLeft = 686;
inline constexpr int kOutputNumberWidth = 30;
inline constexpr int kOutputLabelLeft = 718;
inline constexpr int kOutputLabelWidth = 80;
// "МР №2" sits on the first "МР №2" output row, above its stub.
inline constexpr int kModule2HeadingLeft = 610;
// The in-place output label editor lies inside the output label panel it edits.
inline constexpr int kLabelEditorInset = 8;
inline constexpr int kLabelEditorWidth = 72;
inline constexpr int kLabelEditorHeight = 21;

// --- Function blocks ------------------------------------------------------------------------

inline constexpr int kBlockPitch = 112;
inline constexpr int kBlockInputPitch = 24;
inline constexpr int kBlockOutputOffset = 24;  // output row top below the block's top
inline constexpr int kBlockBodyLeft = 239;
inline constexpr int kBlockBodyWidth = 25;
inline constexpr int kBlockBodyHeight = 90;
// An input position is a line through the middle of an 18-pixel band: the source text, the
// source number, the inversion circle at the body and the line from the bus.
inline constexpr int kBlockInputLineOffset = 8;
inline constexpr int kBlockInputTextHeight = 18;
inline constexpr int kSourceTextLeft = 178;
inline constexpr int kSourceTextWidth = 26;
inline constexpr int kSourceNumberLeft = 206;
inline constexpr int kSourceNumberWidth = 22;
inline constexpr int kInputCircleLeft = kBlockBodyLeft - kDotSize;
inline constexpr int kInputCircleTopOffset = 4;
inline constexpr int kInputLineLeft = kInputBusLeft + kBusWidth;
inline constexpr int kInputLineWidth = kBlockBodyLeft - kInputLineLeft;
// Output side: the row line starts at the body; an inverted output has its circle there.
inline constexpr int kBlockRowLineLeft = kBlockBodyLeft + kBlockBodyWidth;
inline constexpr int kOutputCircleLeft = kBlockRowLineLeft;
inline constexpr int kOutputCircleTopOffset = kBlockOutputOffset + kRowLineOffset - 3;
// Feedback: a riser from the row line down to a line under the body, back to the bus.
inline constexpr int kRiserLeft = 280;
inline constexpr int kRiserTopOffset = kBlockOutputOffset + kRowLineOffset;
inline constexpr int kFeedbackLineOffset = 98;  // in the gap between two bodies
inline constexpr int kFeedbackLineLeft = kInputBusMiddle;
inline constexpr int kFeedbackLineWidth = kRiserLeft + kLineThickness - kFeedbackLineLeft;
// With blocks defined, PanFB ends this far below the feedback line of the last one.
inline constexpr int kBlockPanelBottomMargin = 6;
// Inside the body: number panel above, symbol below.
inline constexpr int kBlockNumberInnerLeft = 2;
inline constexpr int kBlockNumberInnerTop = 4;
inline constexpr int kBlockNumberInnerWidth = 21;
inline constexpr int kBlockNumberInnerHeight = 20;
inline constexpr int kBlockSymbolInnerLeft = 2;
inline constexpr int kBlockSymbolInnerTop = 35;
inline constexpr int kBlockSymbolSize = 21;
// Hidden symbol templates in the free left part of PanFB.
inline constexpr int kTemplateLeft = 8;
inline constexpr int kTemplateTop = 40;
inline constexpr int kTemplatePitch = 26;

// --- Heading labels ---------------------------------------------------------------------------

inline constexpr std::string_view kLabel3Caption = "Выходы МР";
inline constexpr std::string_view kLabel4Caption = "Дискретные входы МР";
inline constexpr std::string_view kLabel7Caption = "Входы БВК";
inline constexpr std::string_view kLabel8Caption = "Выходы";
inline constexpr std::string_view kLabel9Caption = "МР №1";
inline constexpr std::string_view kLabel10Caption = "Сигнализация            ";
inline constexpr std::string_view kLabel11Caption = "Вн. квит.";
inline constexpr std::string_view kLabel13Caption = "Вход внеш. квитир. ";
inline constexpr std::string_view kLabel14Caption = "Функциональные блоки";
inline constexpr std::string_view kLabel15Caption = "Изм. № устр.";
inline constexpr std::string_view kLabel19Caption = "Задержка,с";
inline constexpr std::string_view kLabel20Caption = "МР №2";

// Column headings of PanMvdi1 over the columns they name; the long signalling heading takes the
// upper line so that the delay and output headings fit beside each other on the lower one.
inline constexpr int kSignalHeadingLeft = kSignalLeft;
inline constexpr int kDelayHeadingLeft =
    kDelayLeft + kDelayWidth / 2 - labelWidth(kLabel19Caption) / 2;
inline constexpr int kOutputsHeadingLeft =
    kOutputCellLeft + kOutputCellWidth / 2 - labelWidth(kLabel8Caption) / 2;
// PanDv has no output column; its heading and the external-acknowledgement label use that room.
inline constexpr int kRelayInputsHeadingLeft = kModule2HeadingLeft;
inline constexpr int kRelayInputsHeadingTop = 8;
inline constexpr int kExternalAckLabelLeft = kModule2HeadingLeft;
inline constexpr int kExternalAckLabelOffset = 12;  // below the top of the input's row
inline constexpr int kBlocksHeadingLeft = 8;
inline constexpr int kBlocksHeadingTop = 9;

// --- Controls above the grid (left, top, width, height in the control strip) ---------------

inline constexpr int kStripLabelTop = 8;
inline constexpr int kStripFieldTop = 5;
inline constexpr int kStripFieldHeight = 21;
inline constexpr int kStripButtonTop = 3;
inline constexpr int kStripButtonHeight = 25;
inline constexpr int kDeviceBoxWidth = 44;
inline constexpr int kCodeFieldWidth = 26;
inline constexpr int kToggleSize = 25;
inline constexpr int kLabel2Left = 8;
inline constexpr int kCBoxUstrLeft = 64;
inline constexpr int kLabel5Left = 116;
inline constexpr int kEdit1Left = 200;
inline constexpr int kEdit2Left = 230;
inline constexpr int kButton2Left = 268;
inline constexpr int kButton2Width = 164;
inline constexpr int kLabel11Left = 444;
inline constexpr int kPVnKvitLeft = 514;
inline constexpr int kLabel15Left = 552;
inline constexpr int kCBoxUstrZLeft = 644;
inline constexpr int kEditNUstrZLeft = 692;

// --- Positions derived from the pitches ----------------------------------------------------

constexpr int panelTop(GridPanel panel) {
    switch (panel) {
        case GridPanel::PanMvdi1:
            return kPanMvdi1Top;
        case GridPanel::PanMvdi2:
            return kPanMvdi2Top;
        case GridPanel::PanDv:
            return kPanDvTop;
        case GridPanel::PanFB:
            return kPanFbTop;
    }
    return 0;
}

// Design height of a panel: down to the next panel's top (PanMvdi1 to the bottom of its twelfth
// row, one pixel into PanMvdi2 like the rows themselves); PanFB holds the heading strip and the
// eight blocks.
constexpr int panelHeight(GridPanel panel) {
    switch (panel) {
        case GridPanel::PanMvdi1:
            return kHeadingStripHeight + (kSlotsPerModulePanel - 1) * kRowPitch + kCellHeight;
        case GridPanel::PanMvdi2:
            return kPanDvTop - kPanMvdi2Top;
        case GridPanel::PanDv:
            return kPanFbTop - kPanDvTop;
        case GridPanel::PanFB:
            return kHeadingStripHeight + kBlockCount * kBlockPitch;
    }
    return 0;
}

// Top of block b (0..7) within PanFB, and of block input 4·b + k.
constexpr int blockTop(int block) {
    return kHeadingStripHeight + block * kBlockPitch;
}
constexpr int blockInputTop(int input) {
    return blockTop(input / kInputsPerBlock) + (input % kInputsPerBlock) * kBlockInputPitch;
}

constexpr GridPanel panelOfRow(int row) {
    if (row >= kFirstBlockRow) return GridPanel::PanFB;
    if (row >= kFirstRelayInputSlot) return GridPanel::PanDv;
    if (row >= kSlotsPerModulePanel) return GridPanel::PanMvdi2;
    return GridPanel::PanMvdi1;
}

// Top of a row (0..39) within its panel.
constexpr int rowTop(int row) {
    if (row >= kFirstBlockRow) return blockTop(row - kFirstBlockRow) + kBlockOutputOffset;
    if (row >= kFirstRelayInputSlot) return (row - kFirstRelayInputSlot) * kRowPitch;
    if (row >= kSlotsPerModulePanel) return (row - kSlotsPerModulePanel) * kRowPitch;
    return kHeadingStripHeight + row * kRowPitch;
}

// Output column row k (0..15): it shares the input row pitch and panels.
constexpr GridPanel panelOfOutput(int output) {
    return panelOfRow(output);
}
constexpr int outputRowTop(int output) {
    return rowTop(output);
}

// Left end of a row line: inputs start at the number panel, block outputs at the body.
constexpr int rowLineLeft(int row) {
    return row >= kFirstBlockRow ? kBlockRowLineLeft : kRowLineLeft;
}

// --- Captions and hints of the design ------------------------------------------------------

inline constexpr std::string_view kContactHint = "Состояние входа - Нажато: НР";
inline constexpr std::string_view kInputLabelCaption = "                  ";  // 18 blanks
inline constexpr std::string_view kInputLabelHint = "панель текстового реквизита входа";
inline constexpr std::string_view kInputNumberHint = "панель номера входа";
inline constexpr std::string_view kSignalCellCaption = "т сиг";
inline constexpr std::string_view kSignalCellHint = "панель сигнализации";
inline constexpr std::string_view kCellNumberCaption = "00";
inline constexpr std::string_view kDelayCellCaption = " t";
inline constexpr std::string_view kDelayCellHint = "панель задержки";
inline constexpr std::string_view kDelayTextCaption = "00";
inline constexpr std::string_view kOutputCellCaption = " МР";
inline constexpr std::string_view kOutputCellHint = "панель выходов";
inline constexpr std::string_view kModule1Marker = "1";
inline constexpr std::string_view kModule1Hint = "Выходы МР №1:";
inline constexpr std::string_view kModule2Marker = "2";
inline constexpr std::string_view kModule2Hint = "Выходы МР №2:";
inline constexpr std::string_view kBlockingCaption = "бл";
inline constexpr std::string_view kOutputNumberHint = "панель номера выхода";
inline constexpr std::string_view kOutputLabelCaption = "        ";  // 8 blanks
inline constexpr std::string_view kOutputLabelHint = "панель текстового реквизита выхода";
inline constexpr std::string_view kBlockBodyHint = "панель функционального блока";
inline constexpr std::string_view kBlockSymbolHint = "тип ФБЛ";
inline constexpr std::string_view kBlockNumberHint = "панель номера ФБЛ";
inline constexpr std::string_view kSourceTextCaption = "усо";
inline constexpr std::string_view kSourceTextHint = "источник входного сигнала";
inline constexpr std::string_view kSourceNumberCaption = "00";
inline constexpr std::string_view kSourceNumberHint = "Номер входа УСО или номер ФБЛ";

inline constexpr std::string_view kDeviceNumberCaption = "Устр. №";
inline constexpr std::string_view kVariantCaption = " Исполнение";
inline constexpr std::string_view kCodeFieldText = "00";
inline constexpr std::string_view kCodePart1Hint = "1-я часть кода исполнения";
inline constexpr std::string_view kCodePart2Hint = "2-я часть кода исполнения";
inline constexpr std::string_view kCreateCaption = "Создать конфигурацию";
inline constexpr std::string_view kExternalAckHint = "Кнопка внешнего квитирования";
inline constexpr std::string_view kLabelEditorHint = "ввод текстового реквизита выхода";

}  // namespace design
}  // namespace dun7
