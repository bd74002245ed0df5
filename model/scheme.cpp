/*
 * Counts the blocks whose type blockTypeOf accepts, the number the editor treats as programmed.
 */
#include "model/scheme.h"

#include <algorithm>

#include "model/block_type.h"

namespace dun7 {

int programmedBlockCount(const Scheme& scheme) {
    return static_cast<int>(
        std::count_if(scheme.blocks.begin(), scheme.blocks.end(),
                      [](const BlockRecord& b) { return blockTypeOf(b).has_value(); }));
}

}  // namespace dun7
