#pragma once

#include <cstdint>
#include <span>

namespace dun7 {

// Grid slots: 0..11 and 12..23 are the two БВК panels, 24..31 the relay-module inputs.
inline constexpr int kSlotCount = 32;
inline constexpr int kRelayInputFirstSlot = 24;
inline constexpr int kMaxInputCount = 32;

// What a variant code implies about the device. All zero for a pair that is no variant, so
// that nothing sized by it reaches into the image.
struct VariantDimensions {
    std::int32_t inputCount = 0;       // N = cellCount + relayInputCount
    std::int32_t cellCount = 0;        // light-board cells = БВК inputs = codePart1
    std::int32_t relayInputCount = 0;  // discrete inputs on the relay modules
    std::int32_t relay1Outputs = 0;    // outputs of "МР №1", 0 = module absent
    std::int32_t relay2Outputs = 0;    // outputs of "МР №2", 0 = module absent
    std::int32_t relayCode = 0;        // codePart2 with 43, 62 -> 8 and 22 -> 4; 0 = no module

    bool operator==(const VariantDimensions&) const = default;
};

// The two-part code a device is ordered by, e.g. 12/4.
struct VariantCode {
    std::int32_t part1 = 0;
    std::int32_t part2 = 0;

    bool operator==(const VariantCode&) const = default;
};

struct VariantEntry {
    std::int32_t codePart1;
    std::int32_t codePart2;
    VariantDimensions dimensions;
};

// The fourteen variants a device is ordered in.
std::span<const VariantEntry> variantTable();

bool isValidVariant(std::int32_t codePart1, std::int32_t codePart2);

VariantDimensions deriveDimensions(std::int32_t codePart1, std::int32_t codePart2);

// Grid slot of a 0-based input index, or -1 when the variant has no such input.
int slotOfInput(const VariantDimensions& dims, int inputIndex);

// 0-based input index shown in a grid slot, or -1 when the slot is empty for the variant.
int inputOfSlot(const VariantDimensions& dims, int slot);

}  // namespace dun7
