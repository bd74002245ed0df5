/*
 * Checks the variant table that turns a pair of scheme codes into a scheme's dimensions and into
 * the mapping between input indices and grid slots. Pairs outside the table must derive a default
 * VariantDimensions, and isValidVariant must agree with a non-zero input count. slotOfInput and
 * inputOfSlot must be inverse over every used slot and return -1 outside it.
 */
#include <gtest/gtest.h>

#include "model/variant.h"

namespace dun7 {
namespace {

struct VariantCase {
    int codePart1;
    int codePart2;
    VariantDimensions expected;  // N, cells, relay inputs, MR1, MR2, relay code
};

// The input count is cells plus relay inputs, as in 6/4: 6 + 4 = 10, or 24/8: 24 + 8 = 32.
const VariantCase kVariantCases[] = {
    {6, 4, {10, 6, 4, 4, 0, 4}},
    {6, 6, {8, 6, 2, 6, 0, 6}},
    {12, 0, {12, 12, 0, 0, 0, 0}},
    {12, 4, {16, 12, 4, 4, 0, 4}},
    {12, 6, {14, 12, 2, 6, 0, 6}},
    {12, 8, {12, 12, 0, 8, 0, 8}},
    {12, 22, {12, 12, 0, 4, 0, 4}},
    {24, 0, {24, 24, 0, 0, 0, 0}},
    {24, 4, {28, 24, 4, 4, 0, 4}},
    {24, 8, {32, 24, 8, 4, 4, 8}},
    {24, 12, {28, 24, 4, 4, 8, 12}},
    {24, 16, {24, 24, 0, 8, 8, 16}},
    {24, 43, {28, 24, 4, 4, 3, 8}},
    {24, 62, {28, 24, 4, 4, 4, 8}},
    // Pairs that are no variant: nothing derived, so nothing sized by them touches the image.
    {0, 0, {}},
    {6, 0, {}},
    {6, 8, {}},
    {12, 12, {}},
    {12, 16, {}},
    {24, 6, {}},
    {24, 22, {}},
    {7, 4, {}},
    {-6, 4, {}},
    {255, 255, {}},
};

TEST(Variant, DerivesTheDimensionsOfEachPair) {
    for (const auto& c : kVariantCases) {
        SCOPED_TRACE(testing::Message() << c.codePart1 << "/" << c.codePart2);
        EXPECT_EQ(deriveDimensions(c.codePart1, c.codePart2), c.expected);
        // An input count of zero is what marks a pair as no variant.
        EXPECT_EQ(isValidVariant(c.codePart1, c.codePart2), c.expected.inputCount != 0);
    }
    // Matches the fourteen valid pairs listed above.
    EXPECT_EQ(variantTable().size(), 14u);
}

TEST(Variant, MapsInputsToSlotsAroundTheEmptyPanel) {
    const VariantDimensions v64 = deriveDimensions(6, 4);
    struct Mapping {
        int input;
        int slot;
    };
    // For 6/4 the six cell inputs take slots 0–5 and the four relay inputs start at slot 24, so
    // input 6 maps to slot 24 and input 9 to slot 27.
    for (const auto& m : {Mapping{0, 0}, Mapping{5, 5}, Mapping{6, 24}, Mapping{9, 27}}) {
        EXPECT_EQ(slotOfInput(v64, m.input), m.slot) << "input index " << m.input;
        EXPECT_EQ(inputOfSlot(v64, m.slot), m.input) << "slot " << m.slot;
    }
    for (int slot : {6, 12, 23, 28, 31}) EXPECT_EQ(inputOfSlot(v64, slot), -1) << "slot " << slot;
    for (int input : {-1, 10, 32}) EXPECT_EQ(slotOfInput(v64, input), -1) << "input " << input;

    const VariantDimensions v248 = deriveDimensions(24, 8);
    // With 32 inputs in 24/8, the mapping is the identity over every slot.
    EXPECT_EQ(slotOfInput(v248, 23), 23);
    EXPECT_EQ(slotOfInput(v248, 24), 24);
    EXPECT_EQ(slotOfInput(v248, 31), 31);
    for (int slot : {-1, 32}) EXPECT_EQ(inputOfSlot(v248, slot), -1);
}

TEST(Variant, EveryInputHasItsOwnSlotAndNoOtherSlotIsUsed) {
    for (const auto& c : kVariantCases) {
        SCOPED_TRACE(testing::Message() << c.codePart1 << "/" << c.codePart2);
        const VariantDimensions d = deriveDimensions(c.codePart1, c.codePart2);
        // Counting used slots against inputCount shows that the two maps are inverse and leave no
        // input without a slot; invalid pairs must use none.
        int usedSlots = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int input = inputOfSlot(d, slot);
            if (input < 0) continue;
            ++usedSlots;
            EXPECT_EQ(slotOfInput(d, input), slot);
        }
        EXPECT_EQ(usedSlots, d.inputCount);
    }
}

}  // namespace
}  // namespace dun7
