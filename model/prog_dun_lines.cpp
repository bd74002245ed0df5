#include <algorithm>
#include <array>
#include <cstddef>

#include "model/block_type.h"
#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {
namespace {

std::size_t indexOf(GridPanel p) {
    return static_cast<std::size_t>(p);
}

// The vertical stretch of a panel's lines that a bus collects.
struct Extent {
    int top = 0;
    int bottom = 0;
    bool empty = true;

    void add(int lineTop, int lineBottom) {
        top = empty ? lineTop : std::min(top, lineTop);
        bottom = empty ? lineBottom : std::max(bottom, lineBottom);
        empty = false;
    }
    void add(const GridElement& line) { add(line.top, line.bottom()); }
};

using PanelExtents = std::array<Extent, 4>;

// Adds a line to the extent of the panel it lies in.
void addLine(PanelExtents& extents, const GridElement& line) {
    const auto panel = static_cast<std::size_t>(line.host);  // panel hosts come first, in order
    if (panel < extents.size()) extents[panel].add(line);
}

// One bus over the panels top to bottom, made of one bar per panel: the first and the last
// panel with lines in use cut their bars a little past those lines, and every panel from the
// first to the last runs its bar on to its edges, so the bars meet in one bus. Panels that are
// neither shown nor in use take no part.
void drawJoinedBus(GridState& g, std::array<GridElement, 4>& bars, const PanelExtents& extents) {
    int first = -1;
    int last = -1;
    std::array<bool, 4> takesPart{};
    for (const GridPanel p : design::kPanelsTopDown) {
        const auto i = indexOf(p);
        takesPart[i] = g.panel(p).visible || !extents[i].empty;
        if (extents[i].empty) continue;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    for (const GridPanel p : design::kPanelsTopDown) {
        const auto i = indexOf(p);
        const int at = static_cast<int>(i);
        GridElement& bar = bars[i];
        bar.visible = takesPart[i] && first >= 0 && at >= first && at <= last;
        if (!bar.visible) continue;
        const int top = at == first ? extents[i].top - design::kBusOverhang : 0;
        const int bottom =
            at == last ? extents[i].bottom + design::kBusOverhang : g.panel(p).height;
        bar.top = top;
        bar.height = bottom - top;
    }
}

// Where a row's line ends: at the output bus when the row switches outputs; else, for a block
// that feeds another block, at its feedback riser; else at the delay or the signalling cell
// (the block drawing tries the signalling cell first); -1 when the row shows nothing to connect.
int rowLineEnd(const GridState& g, int row, bool signalBeforeDelay = false) {
    if (g.outputCells[row].visible) return g.outputBus(GridPanel::PanMvdi1).left;
    const int block = row - design::kFirstBlockRow;
    if (block >= 0 && g.feedbackRisers[block].visible) return g.feedbackRisers[block].left;
    const GridElement& delay = g.delayCells[row];
    const GridElement& signal = g.signalCells[row];
    const GridElement& first = signalBeforeDelay ? signal : delay;
    const GridElement& second = signalBeforeDelay ? delay : signal;
    if (first.visible) return first.left;
    if (second.visible) return second.left;
    return -1;
}

void endRowLine(GridElement& line, int end) {
    line.visible = end >= 0;
    if (line.visible) line.width = end - line.left + 1;
}

}  // namespace

void TProgDunClass::fitRowLine(int row) {
    if (!view || !design::isGridRow(row)) return;
    endRowLine(view->rowLines[row], rowLineEnd(*view, row));
}

void TProgDunClass::fitLabelWidths() {
    for (int r = 0; r < design::kRowCount; ++r) fitRowLine(r);
}

void TProgDunClass::showOutputUse() {
    if (!view) return;
    GridState& g = *view;

    std::array<bool, design::kOutputCount> used{};
    const auto collect = [&used](const SignalRecord& r) {
        for (int k = 0; k < design::kOutputsPerModule; ++k) {
            if (r.relayMask1 >> k & 1) used[k] = true;
            if (r.relayMask2 >> k & 1) used[design::kOutputsPerModule + k] = true;
        }
    };
    for (const SignalRecord& r : slotRecords) collect(r);
    for (const BlockRecord& b : blockRecords) collect(b.blockOutput);

    for (int k = 0; k < design::kOutputCount; ++k) {
        const bool module1 = k < design::kOutputsPerModule;
        const int number = module1 ? k : k - design::kOutputsPerModule;
        const bool present = number < (module1 ? relay1Outputs() : relay2Outputs());
        const bool shown = present && used[k];
        g.outputStubs[k].visible = shown;
        g.outputSymbols[k].visible = shown;
    }

    PanelExtents extents;
    for (int r = 0; r < design::kRowCount; ++r)
        if (g.outputCells[r].visible) addLine(extents, g.rowLines[r]);
    for (const GridElement& stub : g.outputStubs)
        if (stub.visible) addLine(extents, stub);
    drawJoinedBus(g, g.outputBusBars, extents);
}

void TProgDunClass::showBlockInputUse() {
    if (!view) return;
    GridState& g = *view;

    // Source numbers are not checked after a load: a number past the inputs or the blocks
    // takes nothing.
    std::array<bool, design::kSlotCount> slotTaken{};
    std::array<bool, design::kBlockCount> blockFeeds{};
    for (const BlockRecord& record : blockRecords) {
        for (const BlockInput& source : record.blockInputs) {
            const int n = source.number();
            if (n == 0) continue;
            if (source.fromBlock()) {
                if (n <= design::kBlockCount) blockFeeds[n - 1] = true;
            } else if (const int slot = slotOfInput(n - 1); slot >= 0) {
                slotTaken[slot] = true;
            }
        }
    }

    int firstDefined = -1;
    int lastDefined = -1;
    for (int b = 0; b < design::kBlockCount; ++b) {
        if (!isDefinedBlock(blockRecords[b])) continue;
        if (firstDefined < 0) firstDefined = b;
        lastDefined = b;
    }
    const bool anyBlock = blockCount != 0 && lastDefined >= 0;

    for (int s = 0; s < design::kSlotCount; ++s) {
        g.tapLines[s].visible = anyBlock && slotTaken[s];
        g.tapDots[s].visible = anyBlock && slotTaken[s];
    }
    for (int b = 0; b < design::kBlockCount; ++b) {
        g.feedbackLines[b].visible = anyBlock && blockFeeds[b];
        g.feedbackRisers[b].visible = anyBlock && blockFeeds[b];
        const int row = design::kFirstBlockRow + b;
        endRowLine(g.rowLines[row], rowLineEnd(g, row, true));
    }

    GridElement& fb = g.panel(GridPanel::PanFB);
    fb.visible = anyBlock;
    if (!anyBlock) {
        for (const GridPanel p : design::kPanelsTopDown) g.inputBus(p).visible = false;
        return;
    }
    const GridElement& lastFeedback = g.feedbackLines[lastDefined];
    fb.height = lastFeedback.bottom() + design::kBlockPanelBottomMargin;

    PanelExtents extents;
    for (int s = 0; s < design::kSlotCount; ++s)
        if (g.tapLines[s].visible) addLine(extents, g.tapLines[s]);
    // Within the block panel the bus collects the block inputs and the feedback lines, and
    // always runs down past the feedback line of the last block.
    Extent own;
    for (const GridElement& line : g.inputLines)
        if (line.visible) own.add(line);
    for (const GridElement& line : g.feedbackLines)
        if (line.visible) own.add(line);
    // With nothing connected yet the bus still marks the blocks, from the first one down.
    if (own.empty) own.add(g.inputLines[design::kInputsPerBlock * firstDefined]);
    Extent& inFb = extents[indexOf(GridPanel::PanFB)];
    inFb.add(own.top, lastFeedback.bottom());
    inFb.bottom = lastFeedback.bottom();
    drawJoinedBus(g, g.inputBusBars, extents);
}

}  // namespace dun7
