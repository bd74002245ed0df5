#include "sim/line_timing.h"

#include <gtest/gtest.h>

namespace dun7::sim {
namespace {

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
    EXPECT_EQ(bytesSentAfter(line, 0, 210), 0);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 1) - 1, 210), 0);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 1), 210), 1);
    EXPECT_EQ(bytesSentAfter(line, transmitMicros(line, 100), 210), 100);
    EXPECT_EQ(bytesSentAfter(line, 10'000'000, 210), 210);
}

}  // namespace
}  // namespace dun7::sim
