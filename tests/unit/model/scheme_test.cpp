#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "model/scheme.h"
#include "model/scheme_image.h"
#include "record_printers.h"

namespace dun7 {
namespace {

// --- Examples ------------------------------------------------------------------------------

TEST(Scheme, IsAValueThatCopiesWhole) {
    Image image{};
    image[0] = 0x41;                               // input 1: warning on cell 1
    image[4 * 16] = blockTypeCode(BlockType::Or);  // 12/4: block 1 after 16 inputs
    image[kProcessingMaskOffset + 3] = 0x80;       // input 32, past the inputs
    image[kDeviceByteOffset] = 0xE4;               // device 5, "Вн. квит.", spare bits
    const Scheme original = schemeFromImage({12, 4}, image);
    EXPECT_EQ(original.inputCount(), 16);
    EXPECT_EQ(original.deviceIndex, 4);
    EXPECT_TRUE(original.externalAck);
    EXPECT_EQ(original.inputLabels[31], "          ");

    Scheme copy = original;
    EXPECT_EQ(copy, original);
    copy.inputLabels[0] = "Насос №1";
    copy.blocks[0].blockOutput.relayMask1 = 0x01;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.inputLabels[0], "          ");
    EXPECT_EQ(imageOf(original), image);
}

}  // namespace
}  // namespace dun7
