// The connections of a projection: row lines, taps, feedback lines, output stubs and the bus
// bars that join them, fitted to the cells the rows show.
#include <algorithm>
#include <array>
#include <cstddef>

#include "grid/grid_drawing.h"
#include "model/block_type.h"

namespace dun7::grid_drawing {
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
// (a block's output tries the signalling cell first); -1 when the row shows nothing to connect.
int rowLineEnd(const GridState& g, int row) {
    if (g.outputCells[row].visible) return g.outputBus(GridPanel::PanMvdi1).left;
    const int block = row - design::kFirstBlockRow;
    if (block >= 0 && g.feedbackRisers[block].visible) return g.feedbackRisers[block].left;
    const GridElement& delay = g.delayCells[row];
    const GridElement& signal = g.signalCells[row];
    const GridElement& first = block >= 0 ? signal : delay;
    const GridElement& second = block >= 0 ? delay : signal;
    if (first.visible) return first.left;
    if (second.visible) return second.left;
    return -1;
}

void drawOutputUse(GridState& g, const Scheme& scheme) {
    const VariantDimensions d = scheme.dimensions();
    std::array<bool, design::kOutputCount> used{};
    const auto collect = [&used](const SignalRecord& r) {
        for (int k = 0; k < design::kOutputsPerModule; ++k) {
            if (r.relayMask1 >> k & 1) used[static_cast<std::size_t>(k)] = true;
            if (r.relayMask2 >> k & 1)
                used[static_cast<std::size_t>(design::kOutputsPerModule + k)] = true;
        }
    };
    for (int i = 0; i < scheme.inputCount(); ++i)
        collect(scheme.inputs[static_cast<std::size_t>(i)]);
    for (const BlockRecord& b : scheme.blocks) collect(b.blockOutput);

    for (int k = 0; k < design::kOutputCount; ++k) {
        const bool module1 = k < design::kOutputsPerModule;
        const int number = module1 ? k : k - design::kOutputsPerModule;
        const bool present = number < (module1 ? d.relay1Outputs : d.relay2Outputs);
        const bool shown = present && used[static_cast<std::size_t>(k)];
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

void drawBlockInputUse(GridState& g, const Scheme& scheme) {
    // Source numbers are taken as they come: a number past the inputs or the blocks takes
    // nothing.
    std::array<bool, design::kSlotCount> slotTaken{};
    std::array<bool, design::kBlockCount> blockFeeds{};
    int firstDefined = -1;
    int lastDefined = -1;
    for (int b = 0; b < design::kBlockCount; ++b) {
        const BlockRecord& record = scheme.blocks[static_cast<std::size_t>(b)];
        for (const BlockInput& source : record.blockInputs) {
            const int n = source.number();
            if (n == 0) continue;
            if (source.fromBlock()) {
                if (n <= design::kBlockCount) blockFeeds[static_cast<std::size_t>(n - 1)] = true;
            } else if (const int slot = scheme.slotOfInput(n - 1); slot >= 0) {
                slotTaken[static_cast<std::size_t>(slot)] = true;
            }
        }
        if (!isDefinedBlock(record)) continue;
        if (firstDefined < 0) firstDefined = b;
        lastDefined = b;
    }
    const bool anyBlock = lastDefined >= 0;

    for (int s = 0; s < design::kSlotCount; ++s) {
        const bool taken = anyBlock && slotTaken[static_cast<std::size_t>(s)];
        g.tapLines[s].visible = taken;
        g.tapDots[s].visible = taken;
    }
    for (int b = 0; b < design::kBlockCount; ++b) {
        const bool feeds = anyBlock && blockFeeds[static_cast<std::size_t>(b)];
        g.feedbackLines[b].visible = feeds;
        g.feedbackRisers[b].visible = feeds;
    }

    GridElement& fb = g.panel(GridPanel::PanFB);
    fb.visible = anyBlock;
    if (!anyBlock) return;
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

}  // namespace

void drawConnections(GridState& g, const Scheme& scheme) {
    // The feedback risers first: a block's row line ends at its riser.
    drawBlockInputUse(g, scheme);
    for (int r = 0; r < design::kRowCount; ++r) {
        GridElement& line = g.rowLines[r];
        const int end = rowLineEnd(g, r);
        line.visible = end >= 0;
        if (line.visible) line.width = end - line.left + 1;
    }
    drawOutputUse(g, scheme);
}

}  // namespace dun7::grid_drawing
