/*
 * Checks how the link frames requests: the CRC over a known input, the exact bytes of requests
 * without payload, the refusal of unknown function codes and bad payload lengths, and the clock
 * broadcast, which takes its payload from the local time source. Each case builds into a buffer
 * prefilled with 0xAA, so any byte the builder writes or leaves alone shows in the comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "link/function_codes.h"
#include "link_test_support.h"

namespace dun7::test {
namespace {

// The CRC is checked on a fixed three-byte input whose expected value is given here as a constant.
TEST(FrameCodec, CrcOfAsciiAbc) {
    LinkRig rig;
    constexpr std::string_view abc = "abc";
    EXPECT_EQ(rig.link.crc16(3, reinterpret_cast<const std::uint8_t*>(abc.data())), 0x5749);
}

// Requests without payload as the transfer commands send them to device number 1.
TEST(FrameCodec, RequestsWithoutPayload) {
    struct Case {
        std::uint8_t function;
        Bytes frame;
    };
    const Case cases[] = {
        {kFnIdentify, {0x01, 0x11, 0xC0, 0x2C}},
        {kFnReadImage, {0x01, 0x44, 0x00, 0x13}},
        {kFnConfirmWrite, {0x01, 0x0E, 0x81, 0xE4}},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        // The buffer holds exactly one address byte, one function byte and the two CRC bytes,
        // since payloadLength is 0.
        Bytes frame(4, 0xAA);
        rig.link.payloadLength = 0;
        EXPECT_EQ(rig.link.buildRequest(0, c.function, nullptr, frame.data()), kLinkOk);
        EXPECT_EQ(frame, c.frame) << "function " << int(c.function);
    }
}

// Function codes 7, 0, 16 and 255, a negative length and a length one past kMaxPayloadLength must
// all fail with kLinkFunctionNotAllowed before anything is written.
TEST(FrameCodec, RefusedRequestLeavesTheFrameUntouched) {
    struct Case {
        std::uint8_t function;
        std::int32_t payloadLength;
    };
    const Case cases[] = {
        {7, 0},
        {0, 0},
        {16, 0},
        {255, 0},
        {kFnReadImage, -1},
        {kFnReadImage, kMaxPayloadLength + 1},
    };
    const std::array<std::uint8_t, 8> payload{};
    for (const Case& c : cases) {
        LinkRig rig;
        Bytes frame(16, 0xAA);
        rig.link.payloadLength = c.payloadLength;
        EXPECT_EQ(rig.link.buildRequest(2, c.function, payload.data(), frame.data()),
                  kLinkFunctionNotAllowed)
            << "function " << int(c.function) << " length " << c.payloadLength;
        // All 16 bytes must still be 0xAA, so a refused build must not write even a partial frame.
        EXPECT_EQ(frame, Bytes(16, 0xAA));
    }
}

// The requested device 4 is overridden: the frame starts with address 0, and the caller's five
// 0x77 bytes are replaced by the five clock fields in order.
TEST(FrameCodec, ClockBroadcastTakesLocalTimeAndAddressZero) {
    LinkRig rig;
    rig.link.setLocalTimeSource([] { return LocalDateTime{58, 7, 23, 31, 12}; });
    const Bytes callerData(5, 0x77);  // ignored: the payload comes from the clock
    Bytes frame(9, 0xAA);
    rig.link.payloadLength = 5;

    EXPECT_EQ(rig.link.buildRequest(4, kFnClockBroadcast, callerData.data(), frame.data()),
              kLinkOk);
    // 1 address + 1 function + 5 payload + 2 CRC gives the 9-byte buffer.
    EXPECT_EQ(frame, withCrc({0x00, 70, 58, 7, 23, 31, 12}));
}

// A clock broadcast with a shorter payload must neither write past the frame nor lose its CRC.
TEST(FrameCodec, ShortClockBroadcastStaysInsideItsFrame) {
    LinkRig rig;
    rig.link.setLocalTimeSource([] { return LocalDateTime{58, 7, 23, 31, 12}; });
    Bytes frame(10, 0xAA);
    rig.link.payloadLength = 2;

    EXPECT_EQ(rig.link.buildRequest(0, kFnClockBroadcast, nullptr, frame.data()), kLinkOk);
    // With payloadLength 2, only the first two clock fields are sent: 1 + 1 + 2 + 2 = 6 bytes, and
    // the last 4 of the 10 bytes must stay 0xAA.
    Bytes expected = withCrc({0x00, 70, 58, 7});
    expected.resize(10, 0xAA);
    EXPECT_EQ(frame, expected);
}

}  // namespace
}  // namespace dun7::test
