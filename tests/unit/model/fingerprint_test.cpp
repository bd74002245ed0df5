#include "model/fingerprint.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace dun7 {
namespace {

using Image = std::array<std::uint8_t, kImageSize>;

Image patterned() {
    Image image{};
    for (std::size_t i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

// The expected texts were computed independently: Python's zlib.crc32 over the same 205 bytes
// with byte 204 set to 0, printed as "%04X-%04X".
TEST(Fingerprint, IsTheZlibCrc32OfTheImageWithoutItsDeviceByte) {
    EXPECT_EQ(configurationFingerprint(Image{}), "7764-BDF8");
    EXPECT_EQ(configurationFingerprint(patterned()), "A2C5-3517");
    EXPECT_EQ(configurationCrc(patterned()), 0xA2C53517u);
}

TEST(Fingerprint, OneSchemeOnTwoDevicesHasOneFingerprint) {
    Image onDevice7 = patterned();
    onDevice7[kDeviceByteOffset] = 0x87;  // device 7 with external acknowledgement
    EXPECT_EQ(configurationFingerprint(onDevice7), "A2C5-3517");

    Image changed = patterned();
    changed[kDeviceByteOffset - 1] ^= 0x01;
    EXPECT_NE(configurationFingerprint(changed), "A2C5-3517");
}

TEST(Fingerprint, TextHasLeadingZerosInBothGroups) {
    EXPECT_EQ(fingerprintText(0x000A000B), "000A-000B");
    EXPECT_EQ(fingerprintText(0xFFFFFFFF), "FFFF-FFFF");
}

}  // namespace
}  // namespace dun7
