/*
 * Tests how TProgDunClass moves data between its flat image of kImageSize bytes and its working
 * records. unpackImage spreads input records, function-block records, the processing mask and the
 * device byte out of image; packImage writes them back, and packedImage returns the same result
 * without touching image. The variant set through setCodePart1, setCodePart2 and deriveDimensions
 * decides how many inputs exist and which slot each uses, and each test derives it before
 * unpacking or packing. Further tests cover the mask round trip and rebuild, the two device bytes,
 * and per-slot bit setters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/prog_dun_class.h"
#include "record_printers.h"

namespace dun7 {
namespace {

using Image = std::array<std::uint8_t, kImageSize>;

// Every byte distinct from its neighbours and non-zero, so a shifted or missed copy shows.
Image patternImage() {
    Image image;
    for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<std::uint8_t>(k + 1);
    return image;
}

// A default model has no inputs, no selected slot or output label, and an all-zero image.
TEST(TProgDunClass, StartsWithNothingKnownOrSelected) {
    const TProgDunClass model;
    EXPECT_EQ(model.inputCount(), 0);
    EXPECT_EQ(model.selectedSlot, -1);
    EXPECT_EQ(model.selectedOutputLabel, -1);
    EXPECT_EQ(model.image, Image{});
}

struct LayoutCase {
    int codePart1;
    int codePart2;
    // blocksAt is always 4 × inputCount, since input records are four bytes and block records
    // follow them directly: 8 inputs give 32.
    int inputCount;
    std::size_t blocksAt;  // offset of the first function-block record in the image

    friend void PrintTo(const LayoutCase& c, std::ostream* os) {
        *os << c.codePart1 << "/" << c.codePart2;
    }
};

class ImageLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayout, UnpackThenPackKeepsEverythingButTheFill) {
    const LayoutCase c = GetParam();
    TProgDunClass model;
    model.setCodePart1(c.codePart1);
    model.setCodePart2(c.codePart2);
    model.deriveDimensions();
    ASSERT_EQ(model.inputCount(), c.inputCount);

    // Slots without an input keep this fill, which lets the count below catch any write outside
    // the variant.
    const SignalRecord untouched{0xEE, 0xEE, 0xEE, 0xEE};
    model.slotRecords.fill(untouched);
    const Image stored = patternImage();
    model.image = stored;
    model.setDeviceByte(stored[kDeviceByteOffset]);  // as the file loader does
    // Packing writes the working device byte, so without the setDeviceByte call above the packed
    // image would differ from stored at kDeviceByteOffset.
    model.unpackImage();

    for (int i = 0; i < c.inputCount; ++i) {
        // The first codePart1 inputs fill slots from 0 and the rest fill slots from 24. In 6/4,
        // input index 6 goes to slot 24.
        const int slot = i < c.codePart1 ? i : 24 + (i - c.codePart1);
        EXPECT_EQ(model.slotRecords[slot], SignalRecord::loadFrom(&stored[4 * i])) << "input " << i;
    }
    int untouchedSlots = 0;
    for (const auto& r : model.slotRecords) untouchedSlots += r == untouched;
    EXPECT_EQ(untouchedSlots, kSlotCount - c.inputCount);
    EXPECT_EQ(model.blockRecords[0], BlockRecord::loadFrom(&stored[c.blocksAt]));
    // Block records are nine bytes long, so block 7 starts 7 × 9 = 63 bytes in.
    EXPECT_EQ(model.blockRecords[7], BlockRecord::loadFrom(&stored[c.blocksAt + 63]));

    // What the print-out fingerprints: the image a save would pack, the loaded one untouched.
    const Image packed = model.packedImage();
    // packedImage leaves image as it was.
    EXPECT_EQ(model.image, stored);

    model.packImage();
    Image expected = stored;
    // Packing zeroes the gap from the end of the block records up to the processing mask; every
    // other byte must match stored.
    for (std::size_t k = c.blocksAt + kBlockRecordsSize; k < kProcessingMaskOffset; ++k)
        expected[k] = 0;
    EXPECT_EQ(model.image, expected);
    EXPECT_EQ(packed, expected);
}

// 7/4 derives no inputs, so its block records start at offset 0.
INSTANTIATE_TEST_SUITE_P(Variants, ImageLayout,
                         testing::Values(LayoutCase{6, 6, 8, 32}, LayoutCase{6, 4, 10, 40},
                                         LayoutCase{12, 4, 16, 64}, LayoutCase{24, 16, 24, 96},
                                         LayoutCase{24, 8, 32, 128},
                                         // no such variant: no input records at all
                                         LayoutCase{7, 4, 0, 0}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // 6/4 becomes v6_4.
                             return "v" + std::to_string(info.param.codePart1) + "_" +
                                    std::to_string(info.param.codePart2);
                         });

TEST(TProgDunClass, PackPlacesWorkingRecordsByInputNumber) {
    TProgDunClass model;
    model.setCodePart1(6);
    model.setCodePart2(4);
    model.deriveDimensions();
    model.slotRecords[5] = {0x45, 1, 0, 3};
    model.slotRecords[24] = {0x86, 2, 0, 0x81};        // input 7, the first relay-module input
    model.slotRecords[12] = {0xFF, 0xFF, 0xFF, 0xFF};  // empty slot: must not reach the image
    model.blockRecords[0].setType(BlockType::Or);
    model.blockRecords[7].blockOutput.delayByte = 0x99;
    model.packImage();

    // In 6/4, input 6 in slot 5 lands at 4 × 5 = 20, and input 7 in slot 24 lands at 4 × 6 = 24.
    EXPECT_EQ(SignalRecord::loadFrom(&model.image[20]), model.slotRecords[5]);
    EXPECT_EQ(SignalRecord::loadFrom(&model.image[24]), model.slotRecords[24]);
    EXPECT_EQ(model.image[40], 3);  // the code of an OR block
    // Block 7 starts at 40 + 7 × 9, and the ninth byte of a block record is its output's delay
    // byte.
    EXPECT_EQ(model.image[40 + 7 * 9 + 8], 0x99);
    // Block records end at 40 + 8 × 9 = 112, and nothing from there to the end of the image is
    // non-zero.
    for (std::size_t k = 112; k < kImageSize; ++k) EXPECT_EQ(model.image[k], 0) << "byte " << k;
}

TEST(TProgDunClass, ProcessingMaskKeepsBitsAboveTheInputCount) {
    TProgDunClass model;
    model.setCodePart1(6);
    model.setCodePart2(6);  // 8 inputs
    model.deriveDimensions();
    const std::array<std::uint8_t, 4> mask{0x81, 0x02, 0x00, 0x80};
    std::copy(mask.begin(), mask.end(), model.image.begin() + kProcessingMaskOffset);
    model.processingFlags.fill(1);  // stale flags must not survive the load
    model.unpackImage();

    // Mask byte k holds input indices 8k..8k+7, low bit first. 0x81 sets 0 and 7, 0x02 in byte 1
    // sets 9, and 0x80 in byte 3 sets 31. Indices 9 and 31 lie above the 8 inputs yet still load.
    for (int i = 0; i < kMaxInputCount; ++i) {
        const bool set = i == 0 || i == 7 || i == 9 || i == 31;
        EXPECT_EQ(model.processingFlags[i], set ? 1 : 0) << "input index " << i;
    }
    model.packImage();
    // The mask goes back bit for bit, including the bits above the input count.
    EXPECT_TRUE(std::equal(mask.begin(), mask.end(), model.image.begin() + kProcessingMaskOffset));

    model.processingFlags[9] = 0;
    model.processingFlags[3] = 1;
    model.processingFlags[20] = 2;  // only a flag of exactly 1 counts
    model.rebuildProcessingMask();
    // Flags 0, 3 and 7 give 0x89 in byte 0, and flag 31 gives 0x80 in byte 3. Flag 9 was cleared,
    // and flag 20 holds 2.
    EXPECT_EQ(model.processingMask, (std::array<std::uint8_t, 4>{0x89, 0x00, 0x00, 0x80}));
}

TEST(TProgDunClass, DeviceByteOfTheImageAndTheWorkingCopy) {
    TProgDunClass model;
    model.setCodePart1(12);
    model.setCodePart2(0);
    model.deriveDimensions();
    model.setDeviceByte(0xC5);  // bits 6-7 are kept as given
    EXPECT_EQ(model.deviceByte(), 0xC5);

    // A device's image brings its own device byte; the working copy stays until rewritten.
    model.image = {};
    model.image[kDeviceByteOffset] = 0x27;
    model.unpackImage();
    EXPECT_EQ(model.deviceByte(), 0x27);
    EXPECT_EQ(model.workingDeviceByte(), 0xC5);
    model.packImage();
    // packImage writes the working copy back over the device byte that the image brought.
    EXPECT_EQ(model.deviceByte(), 0xC5);
}

TEST(TProgDunClass, NormallyOpenAndSignalTypeWorkOnOneSlot) {
    TProgDunClass model;
    model.slotRecords[3] = {0xC5, 0, 0, 0};
    // The normally-open bit is 32, 0x20, so 0xC5 becomes 0xE5 and back again. The top bits 11 of
    // 0xC5 read as Indication, and an all-zero record reads as None.
    model.setNormallyOpen(3, 32);
    EXPECT_EQ(model.slotRecords[3].signalByte, 0xE5);
    model.setNormallyOpen(3, 0);
    EXPECT_EQ(model.slotRecords[3].signalByte, 0xC5);
    EXPECT_EQ(model.signalTypeOf(3), SignalType::Indication);
    EXPECT_EQ(model.signalTypeOf(4), SignalType::None);

    const auto before = model.slotRecords;
    // Slots outside 0..kSlotCount-1 are ignored by the setter and read as None.
    model.setNormallyOpen(-1, 32);
    model.setNormallyOpen(kSlotCount, 32);
    EXPECT_EQ(model.slotRecords, before);
    EXPECT_EQ(model.signalTypeOf(kSlotCount), SignalType::None);
}

}  // namespace
}  // namespace dun7
