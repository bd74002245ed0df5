// The rows of a projection: what each input and each block output is programmed with, and the
// function blocks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grid/grid_drawing.h"
#include "model/block_type.h"

namespace dun7::grid_drawing {
namespace {

// By signal type.
constexpr std::string_view kSignalCaptions[] = {"", "пред.", "авар.", "инд."};
// Indexed by signalTypeCode in step with kSignalCaptions, so both arrays must keep the same order;
// index 0 is the plain white of a row with no signal.
constexpr Rgb kSignalColours[] = {colour::kWhite, colour::kYellow, colour::kRed, colour::kLime};

// Callers pass only non-negative indices: loops start at 0 and a slot is checked against -1 before
// use.
std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Appends "k+1," to the list and to both hints for every output of the module the mask switches.
void listOutputs(GridElement& marker, GridElement& list, std::uint8_t mask, int outputCount) {
    // Bit k of the mask is output k+1, bounded by both the variant's count and the module size;
    // mask 0b101 with 3 outputs appends "1,3," with its trailing comma, after the hint text the
    // frame's clearing set.
    for (int k = 0; k < outputCount && k < design::kOutputsPerModule; ++k) {
        if ((mask >> k & 1) == 0) continue;
        const std::string entry = std::to_string(k + 1) + ",";
        list.caption += entry;
        list.hint += entry;
        marker.hint += entry;
    }
    marker.visible = true;
    list.visible = true;
}

// Serves both input rows and block-output rows; cells left hidden by the frame's clearing stay
// hidden for a record with no signal type, no delay or no masks.
void drawRecord(GridState& g, const VariantDimensions& d, int row, const SignalRecord& r) {
    const SignalType type = r.signalType();
    if (type != SignalType::None) {
        g.signalCells[row].caption = kSignalCaptions[signalTypeCode(type)];
        g.cellNumberTexts[row].background = kSignalColours[signalTypeCode(type)];
        g.cellNumberTexts[row].caption = std::to_string(r.cellNumber());
        g.signalCells[row].visible = true;
    }
    if (r.delayUnits() != 0) {
        g.delayTexts[row].caption = std::to_string(r.delaySeconds());
        g.delayCells[row].visible = true;
    }
    // A mask for a module the variant lacks is not listed.
    if (r.relayMask1 != 0 && d.relay1Outputs != 0)
        listOutputs(g.module1Markers[row], g.module1Lists[row], r.relayMask1, d.relay1Outputs);
    if (r.relayMask2 != 0 && d.relay2Outputs != 0)
        listOutputs(g.module2Markers[row], g.module2Lists[row], r.relayMask2, d.relay2Outputs);
    g.blockingMarkers[row].visible = r.blocking();
    g.outputCells[row].visible = r.relayMask1 != 0 || r.relayMask2 != 0;
}

// The symbol a block body copies from the templates, by the low four bits of its type.
SymbolTemplate symbolOf(BlockType type) {
    switch (type) {
        case BlockType::And:
        case BlockType::Nand:
            return SymbolTemplate::ImaAnd;
        case BlockType::Or:
        case BlockType::Nor:
            return SymbolTemplate::ImaOr;
        default:
            return SymbolTemplate::ImaGist;
    }
}

// A block whose type cannot be decoded keeps its body, circles and input texts hidden as the
// frame's clearing left them.
void drawBlock(GridState& g, int block, const BlockRecord& record) {
    const std::optional<BlockType> type = blockTypeOf(record);
    if (!type) return;
    g.blockSymbols[block].picture = g.symbolTemplate(symbolOf(*type)).picture;
    // The output circle marks the inverting types.
    g.blockOutputCircles[block].visible = type == BlockType::Nand || type == BlockType::Nor;
    for (int k = 0; k < design::kInputsPerBlock; ++k) {
        // Inputs are numbered across blocks: input k of block b sits at b * kInputsPerBlock + k.
        const int input = design::kInputsPerBlock * block + k;
        const BlockInput source = record.blockInputs[at(k)];
        // Source number 0 means no connection; the number caption is still written but stays
        // hidden.
        const bool connected = source.number() != 0;
        GridElement& kind = g.sourceTexts[input];
        GridElement& number = g.sourceNumberTexts[input];
        kind.caption = !connected ? "" : source.fromBlock() ? "фб" : "усо";
        number.caption = std::to_string(source.number());
        // The input circle appears only on a connected input that is not direct.
        g.inputCircles[input].visible = connected && !source.direct();
        kind.visible = connected;
        number.visible = connected;
        g.inputLines[input].visible = connected;
    }
    g.blockBodies[block].visible = true;
}

}  // namespace

void drawRows(GridState& g, const Scheme& scheme) {
    const VariantDimensions d = scheme.dimensions();
    for (int i = 0; i < d.inputCount; ++i) {
        const int slot = scheme.slotOfInput(i);
        // An input without a slot in this variant has no row to draw on.
        if (slot < 0) continue;
        const SignalRecord& record = scheme.inputs[at(i)];
        GridElement& contact = g.contactButtons[slot];
        contact.down = record.normallyOpen();
        // The contact can be switched only while the input takes part in processing.
        contact.enabled = scheme.processing[at(i)];
        g.labelPanels[slot].caption = scheme.inputLabels[at(i)];
        drawRecord(g, d, slot, record);
    }
    // Every output label is written whatever the variant; layOut alone decides which are shown.
    for (int k = 0; k < design::kOutputCount; ++k)
        g.outputLabelPanels[k].caption = scheme.outputLabels[at(k)];
    for (int b = 0; b < design::kBlockCount; ++b) {
        drawBlock(g, b, scheme.blocks[at(b)]);
        // Block-output rows follow the input rows from kFirstBlockRow, and are drawn even when the
        // block's type did not decode.
        drawRecord(g, d, design::kFirstBlockRow + b, scheme.blocks[at(b)].blockOutput);
    }
}

}  // namespace dun7::grid_drawing
