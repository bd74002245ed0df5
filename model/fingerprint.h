#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/records.h"

namespace dun7 {

// A short, stable identity of a configuration image, to tell which configuration is in which
// device and on which sheet of paper: the CRC-32 of IEEE 802.3 (as zlib and PNG compute it) over
// the 205 image bytes with the device byte taken as 0, so the same scheme on two devices has one
// fingerprint. Written as eight upper-case hexadecimal digits in two groups, "1A2B-3C4D".
std::uint32_t configurationCrc(const std::array<std::uint8_t, kImageSize>& image);
std::string fingerprintText(std::uint32_t crc);
std::string configurationFingerprint(const std::array<std::uint8_t, kImageSize>& image);

}  // namespace dun7
