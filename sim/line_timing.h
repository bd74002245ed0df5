#pragma once

#include <cstdint>

namespace dun7::sim {

// Character framing of the line: one start bit, eight data bits, the parity bit if any and
// the stop bits.
struct CharacterFormat {
    int baud = 9600;
    bool parity = false;
    int stopBits = 2;
};

int bitsPerByte(const CharacterFormat& format);

// Microseconds the first `bytes` bytes take on the line, counted from the first start bit.
std::int64_t transmitMicros(const CharacterFormat& format, std::int64_t bytes);

// The silence that ends a frame: 3.5 character times, rounded up to whole microseconds. A
// device takes what came before such a silence as one frame, and does not start its reply
// before the silence after the request is over.
std::int64_t frameSilenceMicros(const CharacterFormat& format);

// How many bytes have gone out `elapsedMicros` after the first start bit, at most `total`.
std::int64_t bytesSentAfter(const CharacterFormat& format, std::int64_t elapsedMicros,
                            std::int64_t total);

}  // namespace dun7::sim
