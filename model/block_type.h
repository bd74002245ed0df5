#pragma once

#include <optional>

#include "model/records.h"

namespace dun7 {

// The type a code names, for the codes 0..5 the editor writes; nothing for any other code.
constexpr std::optional<BlockType> blockTypeFromCode(int code) {
    if (code < blockTypeCode(BlockType::None) || code > blockTypeCode(BlockType::Hysteresis))
        return std::nullopt;
    return static_cast<BlockType>(code);
}

// The type a programmed block runs as. A stored type byte is read from its low four bits: the
// check after a load keeps 0x11 as an AND block and removes anything else outside 1..5. Nothing
// for such a byte, nor for a free block.
inline std::optional<BlockType> blockTypeOf(const BlockRecord& record) {
    const std::optional<BlockType> type = blockTypeFromCode(record.blockType & 0x0F);
    if (type == BlockType::None) return std::nullopt;
    return type;
}

// The function-block panel and its bus end at the last block whose low three type bits are set.
inline bool isDefinedBlock(const BlockRecord& record) {
    return (record.blockType & 0x07) != 0;
}

}  // namespace dun7
