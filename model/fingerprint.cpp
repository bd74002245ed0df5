/*
 * Builds the CRC-32 lookup table at compile time and runs a table-driven, bit-reflected CRC over
 * the whole image. The 32-bit result is then formatted as two groups of four hexadecimal digits.
 */
#include "model/fingerprint.h"

#include <cstdio>

namespace dun7 {

namespace {

constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320;  // 0x04C11DB7, bits reversed

constexpr std::array<std::uint32_t, 256> crc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? kCrc32Polynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrc32Table = crc32Table();

}  // namespace

std::uint32_t configurationCrc(const std::array<std::uint8_t, kImageSize>& image) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        // The device byte is replaced by zero rather than skipped, so every other byte keeps its
        // place in the checksum.
        const std::uint8_t byte = i == kDeviceByteOffset ? 0 : image[i];
        crc = kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFF;
}

std::string fingerprintText(std::uint32_t crc) {
    // Ten bytes hold four digits, a dash, four digits and the terminator; for example, crc
    // 0x1A2B3C4D gives "1A2B" and "3C4D".
    char text[10];
    std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(crc >> 16),
                  static_cast<unsigned>(crc & 0xFFFF));
    return text;
}

std::string configurationFingerprint(const std::array<std::uint8_t, kImageSize>& image) {
    return fingerprintText(configurationCrc(image));
}

}  // namespace dun7
