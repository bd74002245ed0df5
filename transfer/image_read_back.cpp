/*
 * Reads a device's stored image, repeating the read while it answers busy until a fixed deadline,
 * then checks the reply's byte count before copying the image out.
 */
#include "transfer/image_read_back.h"

#include <algorithm>

#include "link/function_codes.h"

namespace dun7 {

ImageReadBack readImageBack(TComPortClass& link, Clock& clock, int deviceIndex) {
    ImageReadBack back;
    ReplyBuffer reply{};
    // The deadline is fixed once, so the whole retry loop ends after kStoreWaitMs.
    const std::int64_t giveUpAt = clock.nowMs() + kStoreWaitMs;
    for (;;) {
        back.linkResult = link.transact(deviceIndex, kFnReadImage, 0, nullptr, reply);
        if (back.linkResult != kDeviceBusy || clock.nowMs() >= giveUpAt) break;
        clock.pauseMs(kStorePollMs);
    }
    if (back.linkResult != kLinkOk) return back;
    // Byte 2 holds the reply's byte count and the image data starts at byte 3.
    if (reply[2] != kImageSize) {
        back.linkResult = kLinkForeignReply;
        return back;
    }
    std::copy_n(reply.begin() + 3, kImageSize, back.image.begin());
    return back;
}

}  // namespace dun7
