/*
 * Integer arithmetic for serial-line timing in microseconds. Durations round up; bytesSentAfter
 * rounds down to whole bytes.
 */
#include "sim/line_timing.h"

#include <algorithm>

namespace dun7::sim {

int bitsPerByte(const CharacterFormat& format) {
    // With the default format this is 1+8+0+2 = 11 bits.
    return 1 + 8 + (format.parity ? 1 : 0) + format.stopBits;
}

std::int64_t transmitMicros(const CharacterFormat& format, std::int64_t bytes) {
    const std::int64_t bits = bytes * bitsPerByte(format);
    // For example, one byte at 9600 baud: 11,000,000/9600 = 1145.8, which rounds up to 1146.
    return (bits * 1000000 + format.baud - 1) / format.baud;
}

std::int64_t frameSilenceMicros(const CharacterFormat& format) {
    // 3.5 characters = 7 half characters, so the arithmetic stays in integers.
    const std::int64_t halfBits = 7LL * bitsPerByte(format);
    const std::int64_t divisor = 2LL * format.baud;
    // With the defaults: 77,000,000/19200 = 4010.4, which rounds up to 4011.
    return (halfBits * 1000000 + divisor - 1) / divisor;
}

std::int64_t bytesSentAfter(const CharacterFormat& format, std::int64_t elapsedMicros,
                            std::int64_t total) {
    const std::int64_t bits = elapsedMicros * format.baud / 1000000;
    // Truncation counts only fully sent bytes.
    return std::clamp<std::int64_t>(bits / bitsPerByte(format), 0, total);
}

}  // namespace dun7::sim
