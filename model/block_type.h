#pragma once

#include "model/records.h"

namespace dun7 {

// A stored block type is read from its low four bits: the check after a load keeps 0x11 as an
// AND block and removes anything outside 1..5.
inline int blockTypeOf(const BlockRecord& record) {
    return record.blockType & 0x0F;
}

inline bool isKnownBlockType(int type) {
    return type >= kBlockAnd && type <= kBlockHysteresis;
}

// The function-block panel and its bus end at the last block whose low three type bits are set.
inline bool isDefinedBlock(const BlockRecord& record) {
    return (record.blockType & 0x07) != 0;
}

}  // namespace dun7
