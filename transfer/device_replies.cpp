/*
 * Turns raw reply bytes into what a device said of itself and into the image a read carries,
 * touching only the bytes the span holds.
 */
#include "transfer/device_replies.h"

#include <algorithm>

namespace dun7 {

Identification parseIdentification(std::span<const std::uint8_t> reply) {
    Identification identification;
    const bool hasCount = reply.size() > kIdentifyByteCountOffset;
    const std::uint8_t count = hasCount ? reply[kIdentifyByteCountOffset] : 0;
    // The kind byte counts only when the byte count promises at least three data bytes. A count of
    // 8 marks another kind's format whatever the kind byte held, so even kind 0 with count 8 ends
    // as foreign. A count of 1 or 2 keeps the default foreign type.
    const bool hasKind = reply.size() > kIdentifyKindOffset && count >= kIdentifyOwnByteCount;
    if (hasKind) identification.deviceType = reply[kIdentifyKindOffset];
    if (count == kIdentifyForeignByteCount) identification.deviceType = kDeviceTypeForeign;
    if (count == kIdentifyOwnByteCount && identification.ownFamily()) {
        identification.code =
            VariantCode{reply[kIdentifyCodePart1Offset], reply[kIdentifyCodePart2Offset]};
    }
    return identification;
}

std::array<std::uint8_t, kImageSize> imageFromReply(std::span<const std::uint8_t> reply) {
    std::array<std::uint8_t, kImageSize> image{};
    if (reply.size() <= kImageReplyDataOffset) return image;
    const auto data = reply.subspan(kImageReplyDataOffset);
    std::copy_n(data.begin(), std::min(data.size(), image.size()), image.begin());
    return image;
}

}  // namespace dun7
