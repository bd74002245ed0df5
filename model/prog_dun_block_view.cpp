/*
 * Fills a function block's part of the grid from its stored record. showBlock takes the block's
 * symbol picture from a template, shows the output circle for NAND and NOR, refreshes each of the
 * block's inputs through showBlockInput, then shows the body. Both return unchanged without a view
 * or for an index out of range; showBlock also returns when the record's type is not recognised.
 */
#include <optional>
#include <string>

#include "model/block_type.h"
#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {
namespace {

// The symbol a block body copies from the templates, by the low four bits of its type.
SymbolTemplate symbolOf(BlockType type) {
    // Every type other than the four named ones gets the hysteresis symbol.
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

}  // namespace

void TProgDunClass::showBlock(int block) {
    if (!view || block < 0 || block >= design::kBlockCount) return;
    const std::optional<BlockType> type = blockTypeOf(blockRecords[block]);
    if (!type) return;
    GridState& g = *view;
    g.blockSymbols[block].picture = g.symbolTemplate(symbolOf(*type)).picture;
    g.blockOutputCircles[block].visible = type == BlockType::Nand || type == BlockType::Nor;
    for (int k = 0; k < design::kInputsPerBlock; ++k)
        showBlockInput(design::kInputsPerBlock * block + k);
    g.blockBodies[block].visible = true;
}

void TProgDunClass::showBlockInput(int input) {
    if (!view || input < 0 || input >= design::kBlockInputCount) return;
    GridState& g = *view;
    // Input index 9 is input 1 of block index 2 (9 / 4, 9 % 4).
    const BlockInput source =
        blockRecords[input / design::kInputsPerBlock].blockInputs[input % design::kInputsPerBlock];
    GridElement& kind = g.sourceTexts[input];
    GridElement& number = g.sourceNumberTexts[input];
    // Source number 0 means unconnected: the input's texts and line are hidden and its kind
    // caption is emptied.
    const bool connected = source.number() != 0;
    kind.caption = !connected ? "" : source.fromBlock() ? "фб" : "усо";
    number.caption = std::to_string(source.number());
    // The circle appears only on a connected input that is not direct.
    g.inputCircles[input].visible = connected && !source.direct();
    kind.visible = connected;
    number.visible = connected;
    g.inputLines[input].visible = connected;
}

}  // namespace dun7
