// The function-block command: creates, changes or deletes one of the eight logic blocks whose
// outputs are scheme rows of their own.
#include <cstddef>

#include "model/block_type.h"
#include "model/scheme_editing.h"

namespace dun7 {
namespace {

constexpr int kBlocks = static_cast<int>(kBlockCount);

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool isBlock(int index) {
    return index >= 0 && index < kBlocks;
}

BlockDialog dialogFor(const Scheme& scheme, int block, bool correcting) {
    const BlockRecord& record = scheme.blocks[at(block)];
    BlockDialog dialog;
    dialog.block = block;
    dialog.correcting = correcting;
    // The dialog goes by the low three bits; a code it has no item for offers no type.
    dialog.type = blockTypeFromCode(record.blockType & 0x07).value_or(BlockType::None);
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        const BlockInput source = record.blockInputs[k];
        dialog.inputs[k] = {source.direct(), source.fromBlock(), source.number(), true};
    }
    if (dialog.type == BlockType::Hysteresis) {
        for (std::size_t k = 2; k < kBlockInputCount; ++k) {
            dialog.inputs[k].number = 0;
            dialog.inputs[k].enabled = false;
        }
    }
    return dialog;
}

}  // namespace

BlockChoice chooseBlock(const Scheme& scheme, Selection selection) {
    if (scheme.dimensions().relayCode == 0) return {selection, Refusal::NoRelayModule};
    selection.slot = -1;
    if (!isBlock(selection.block)) selection.block = -1;

    bool correcting = false;
    if (programmedBlockCount(scheme) == 0) {
        selection.block = 0;
    } else if (selection.block == -1) {
        for (int b = 0; b < kBlocks && selection.block < 0; ++b) {
            if (scheme.blocks[at(b)].isFree()) selection.block = b;
        }
        if (selection.block < 0) return {selection, Refusal::NoFreeBlock};
    } else {
        // A selected block is corrected, even a free one.
        correcting = true;
    }
    return {selection, dialogFor(scheme, selection.block, correcting)};
}

Edit setBlock(const Scheme& scheme, int block, BlockType type,
              const std::array<BlockInputEntry, kBlockInputCount>& inputs) {
    Edit edit{scheme, {}};
    if (!isBlock(block)) return edit;
    Scheme& s = edit.scheme;
    const int ownNumber = block + 1;
    // With external acknowledgement on, the last input belongs to the acknowledgement button.
    const int lastInput = s.externalAck ? s.inputCount() - 1 : s.inputCount();

    std::array<int, kBlockInputCount> numbers{};
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        const int n = inputs[k].number;
        if (inputs[k].fromBlock) {
            // A block takes only the outputs of lower-numbered blocks.
            if (n < 0 || n > ownNumber - 1) {
                edit.warnings.push_back(Refusal::InputError);
                continue;
            }
            if (n != 0 && s.blocks[at(n - 1)].isFree()) {
                edit.warnings.push_back(Refusal::InputError);
                edit.warnings.push_back(Refusal::BlockInputNotProgrammed);
                continue;
            }
        } else if (n < 0 || n > lastInput) {
            edit.warnings.push_back(Refusal::InputError);
            continue;
        }
        numbers[k] = n;
    }

    BlockRecord& record = s.blocks[at(block)];
    if (type != BlockType::None) {
        record.setType(type);
        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
            BlockInput& source = record.blockInputs[k];
            source.sourceByte = 0;
            source.setDirect(inputs[k].direct);
            source.setFromBlock(inputs[k].fromBlock);
            source.setNumber(numbers[k]);
        }
        return edit;
    }

    // Every block taking this block's output is cut off from it: the higher-numbered ones the
    // editor allows, and any other that a loaded scheme brought along, since a source naming a
    // free block would reach the device.
    for (int other = 0; other < kBlocks; ++other) {
        if (other == block) continue;
        for (BlockInput& source : s.blocks[at(other)].blockInputs) {
            if (source.fromBlock() && source.number() == ownNumber)
                source.sourceByte = BlockInput::kFromBlockBit;
        }
    }
    record = BlockRecord{};
    return edit;
}

}  // namespace dun7
