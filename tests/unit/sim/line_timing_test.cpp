/*
 * Tests the serial-line timing helpers. They cover how many bits one byte costs for each parity
 * and stop-bit setting, how long a reply takes to send, how many whole bytes are on the line after
 * a given time, and how long a silence must last to end a frame. Times are in microseconds and are
 * rounded up.
 */
#include "sim/line_timing.h"

#include <gtest/gtest.h>

namespace dun7::sim {
namespace {

// One start bit and eight data bits, plus a parity bit when set, plus one or two stop bits: for
// example 1 + 8 + 0 + 1 = 10.
TEST(LineTiming, BitsPerByteFollowParityAndStopBits) {
    EXPECT_EQ(bitsPerByte({9600, false, 1}), 10);
    EXPECT_EQ(bitsPerByte({9600, false, 2}), 11);
    EXPECT_EQ(bitsPerByte({9600, true, 1}), 11);
    EXPECT_EQ(bitsPerByte({9600, true, 2}), 12);
}

TEST(LineTiming, ImageReplyTakesItsLineTime) {
    const CharacterFormat line{9600, false, 2};
    // 210 bytes of 11 bits at 9600 baud.
    EXPECT_EQ(transmitMicros(line, 210), 240625);
    // Only whole bytes count: just short of one byte's time gives 0, and the count is capped at
    // the 210 asked for.
    EXPECT_EQ(bytesSentAfter(line, 0, 210), 0);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 1) - 1, 210), 0);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 1), 210), 1);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 100), 210), 100);
    EXPECT_EQ(bytesSentAfter(line, 10'000'000, 210), 210);
}

// 3.5 characters of bits: at 9600 baud with 11-bit characters that is 38.5 bits, 4010.4 us,
// rounded up to 4011. The 1200-baud case divides exactly and is not rounded.
TEST(LineTiming, FrameEndsAfterThreeAndAHalfCharactersOfSilence) {
    struct Case {
        CharacterFormat line;
        std::int64_t silenceMicros;
    } cases[] = {
        {{9600, false, 2}, 4011},   // 38.5 bits: 4010.4 us
        {{9600, false, 1}, 3646},   // 35 bits: 3645.8 us
        {{9600, true, 1}, 4011},    // parity costs as much as the second stop bit
        {{19200, true, 2}, 2188},   // 42 bits: 2187.5 us
        {{1200, true, 2}, 35000},   // exact, nothing to round
        {{115200, false, 2}, 335},  // 334.2 us
        {{57600, false, 1}, 608},   // 607.6 us
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line.baud << " baud, parity " << c.line.parity
                                          << ", stop bits " << c.line.stopBits);
        EXPECT_EQ(frameSilenceMicros(c.line), c.silenceMicros);
    }
}

}  // namespace
}  // namespace dun7::sim
