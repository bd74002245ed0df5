#include "transfer/image_read_back.h"

#include <gtest/gtest.h>

#include "transfer_rig.h"

namespace dun7::test {
namespace {

Image numbered() {
    Image image{};
    for (std::size_t i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i);
    return image;
}

// A device still storing a written image answers "busy"; the read is asked again until the
// image comes, and only for as long as a store may take.
TEST(ImageReadBack, WaitsOutTheStoreAndGivesUpInTime) {
    {
        TransferRig rig;
        queueReply(rig.port, exceptionReply(kFnReadImage, kDeviceBusy));
        queueReply(rig.port, exceptionReply(kFnReadImage, kDeviceBusy));
        queueReply(rig.port, imageReply(numbered()));
        const ImageReadBack back = readImageBack(rig.link, rig.clock, 0);
        EXPECT_EQ(back.linkResult, kLinkOk);
        EXPECT_EQ(back.image, numbered());
        EXPECT_EQ(rig.requests(), (std::vector<std::pair<int, int>>(3, {1, kFnReadImage})));
    }
    {
        TransferRig rig;
        for (int i = 0; i < 200; ++i)
            queueReply(rig.port, exceptionReply(kFnReadImage, kDeviceBusy));
        const std::int64_t start = rig.clock.nowMs();
        const ImageReadBack back = readImageBack(rig.link, rig.clock, 0);
        EXPECT_EQ(back.linkResult, kDeviceBusy);
        EXPECT_GE(rig.clock.nowMs() - start, kStoreWaitMs);
        EXPECT_LT(rig.clock.nowMs() - start, kStoreWaitMs + 1000);
    }
}

TEST(ImageReadBack, AReplyOfAnotherSizeIsNoImage) {
    TransferRig rig;
    queueReply(rig.port, withCrc({1, kFnReadImage, 3, 1, 2, 3}));
    EXPECT_EQ(readImageBack(rig.link, rig.clock, 0).linkResult, kLinkForeignReply);
}

}  // namespace
}  // namespace dun7::test
