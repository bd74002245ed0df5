// Page 2: the function-block panel, from its own top.
#include "print/print_canvas.h"

namespace dun7 {

namespace {

// texts turns points into pixels at the surface's dpi: 8 points at 96 dpi is lround(10.67) = 11
// pixels.
constexpr int kSourcePoints = 8;
// Bus bars are indexed by panel, so the range [kBlockBus, kBlockBus + 1) draws only this panel's
// bar.
constexpr int kBlockBus = static_cast<int>(GridPanel::PanFB);
constexpr int kBlocks = design::kBlockCount;
constexpr int kBlockInputs = design::kBlockInputCount;

}  // namespace

void drawBlockPage(PrintCanvas& canvas) {
    const GridState& g = canvas.grid();
    const GridElement& panel = g.panel(GridPanel::PanFB);
    // From the top of block 1 to the bottom of block 8, with room for the last feedback line.
    const int height = g.blockBodies[kBlocks - 1].bottom() - g.blockBodies[0].top + 40;
    const QRect background(0, panel.top, panel.width, height);
    // Maps panel.top to just below the header band and scales the background to fit; every draw up
    // to endGrid uses this transform.
    canvas.beginGrid(panel.top, background.size());
    // Filled first, since each later call paints over what came before.
    canvas.fill(background, QColor::fromRgb(colour::kSilver));

    canvas.elements(GridArray::InputBusBars, kBlockBus, kBlockBus + 1);
    canvas.elements(GridArray::OutputBusBars, kBlockBus, kBlockBus + 1);
    canvas.elements(GridArray::RowLines, design::kFirstBlockRow, design::kRowCount);
    drawCellsOfRows(canvas, design::kFirstBlockRow, design::kRowCount);
    canvas.elements(GridArray::InputLines, 0, kBlockInputs);
    // The last argument draws these texts plain, not bold.
    canvas.texts(GridArray::SourceTexts, 0, kBlockInputs, kSourcePoints, false);
    canvas.texts(GridArray::SourceNumberTexts, 0, kBlockInputs, kSourcePoints, false);
    canvas.elements(GridArray::InputCircles, 0, kBlockInputs);
    canvas.elements(GridArray::BlockOutputCircles, 0, kBlocks);
    canvas.elements(GridArray::FeedbackLines, 0, kBlocks);
    canvas.elements(GridArray::FeedbackRisers, 0, kBlocks);
    canvas.elements(GridArray::BlockBodies, 0, kBlocks);
    canvas.elements(GridArray::BlockNumberPanels, 0, kBlocks);
    canvas.elements(GridArray::BlockSymbols, 0, kBlocks);

    // Drawn under the same transform, before endGrid restores the painter.
    canvas.heading(Heading::Label14);
    canvas.endGrid();
}

}  // namespace dun7
