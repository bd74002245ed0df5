#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/records.h"
#include "model/variant.h"

namespace dun7 {

// Identification reply (function 17): address, function, byte count, then the data. A device of
// this family sends three data bytes: the two parts of its variant code and its kind.
inline constexpr std::size_t kIdentifyByteCountOffset = 2;
inline constexpr std::size_t kIdentifyCodePart1Offset = 3;
inline constexpr std::size_t kIdentifyCodePart2Offset = 4;
inline constexpr std::size_t kIdentifyKindOffset = 5;
inline constexpr std::uint8_t kIdentifyOwnByteCount = 3;
inline constexpr std::uint8_t kIdentifyForeignByteCount = 8;  // what devices of other kinds send

// The kind of device an identification names: 0 for this family, 300 for a reply in another
// kind's format; any other value is the kind byte a device reported.
inline constexpr std::int32_t kDeviceTypeOwnFamily = 0;
inline constexpr std::int32_t kDeviceTypeForeign = 300;

// Image-read reply (function 68): the image follows the three header bytes.
inline constexpr std::size_t kImageReplyDataOffset = 3;

// What a device said of itself.
struct Identification {
    std::int32_t deviceType = kDeviceTypeForeign;
    // The device's variant code: present for a reply of this family's format (byte count 3,
    // kind 0), even when the code names no variant; the read and write procedures judge that.
    std::optional<VariantCode> code;

    bool ownFamily() const { return deviceType == kDeviceTypeOwnFamily; }
};

// Reads only the reply's first six bytes, and only those the span holds. A reply too short to
// carry the kind byte among its data cannot come from a device of this family: its trailing
// bytes would be the checksum or whatever the buffer held before.
Identification parseIdentification(std::span<const std::uint8_t> reply);

// The image an image-read reply carries; bytes the reply lacks are zero.
std::array<std::uint8_t, kImageSize> imageFromReply(std::span<const std::uint8_t> reply);

}  // namespace dun7
