/*
 * Checks the two reply parsers on raw frames. imageFromReply copies the bytes that follow the
 * three-byte header and leaves the rest of the image at zero. parseIdentification reads a kind and
 * a variant code only from a frame whose byte count is 3.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "transfer/device_replies.h"

namespace dun7 {
namespace {

using Image = std::array<std::uint8_t, kImageSize>;

TEST(DeviceReplies, ImageFromReplyReadsOnlyWhatTheReplyHolds) {
    std::vector<std::uint8_t> reply(210);
    for (std::size_t k = 0; k < reply.size(); ++k) reply[k] = static_cast<std::uint8_t>(k);
    // Image byte i is reply byte i + 3, so image[0] is 3 and image[204] is 207.
    Image image = imageFromReply(reply);
    EXPECT_EQ(image[0], 3);
    EXPECT_EQ(image[204], 207);

    // A short reply fills only as far as it reaches. With 100 bytes, image bytes from 97 on stay
    // zero; with 2 bytes, fewer than the header, the whole image stays zero.
    reply.resize(100);
    image = imageFromReply(reply);
    EXPECT_EQ(image[96], 99);
    EXPECT_EQ(image[97], 0);
    EXPECT_EQ(image[204], 0);

    reply.resize(2);
    EXPECT_EQ(imageFromReply(reply), Image{});
}

TEST(DeviceReplies, IdentificationNamesTheKindAndTheVariant) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> reply;
        int deviceType;
        std::optional<VariantCode> code;
    };
    // With count 3 and kind 0, the code comes from bytes 3 and 4 and is not checked against known
    // variants. Every reply without a readable kind yields deviceType 300 and no code, and a kind
    // other than 0 yields no code either.
    const Case cases[] = {
        {"own family", {1, 17, 3, 24, 8, 0, 0xAB, 0xCD}, 0, VariantCode{24, 8}},
        {"own family, no such variant", {1, 17, 3, 7, 4, 0, 0, 0}, 0, VariantCode{7, 4}},
        {"byte count 8", {1, 17, 8, 24, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 300, std::nullopt},
        {"other kind", {1, 17, 3, 24, 8, 5, 0, 0}, 5, std::nullopt},
        // Kind 0 in another format: of this family, but it names no code.
        {"other byte count", {1, 17, 4, 24, 8, 0, 0, 0, 0}, 0, std::nullopt},
        // Too short to carry a kind: the bytes after the count are checksum or stale buffer.
        {"count 1", {1, 17, 1, 0, 0, 0, 0, 0}, 300, std::nullopt},
        {"cut after the codes", {1, 17, 3, 24, 8}, 300, std::nullopt},
        {"empty", {}, 300, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Identification identification = parseIdentification(c.reply);
        EXPECT_EQ(identification.deviceType, c.deviceType);
        EXPECT_EQ(identification.code, c.code);
    }
}

}  // namespace
}  // namespace dun7
