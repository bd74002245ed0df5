#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "link/frame_summary.h"

namespace dun7 {

// A monotonic count of microseconds; only differences between two readings mean anything.
using MicrosSource = std::function<std::int64_t()>;

// The machine's steady clock in microseconds.
std::int64_t steadyMicros();

// The time since the trace began, taken when it is created.
class TraceClock {
public:
    explicit TraceClock(MicrosSource now = steadyMicros);
    std::int64_t elapsedMicros() const;

private:
    MicrosSource now_;
    std::int64_t start_;
};

// "    25.4 ms": the time since the start, to a tenth of a millisecond (cut, not rounded, so a
// line never claims a moment that had not come yet), right-aligned in nine places.
std::string traceTime(std::int64_t elapsedMicros);

// One line of the trace, without its newline:
// "    25.4 ms -> адрес 1, идентификация (17), 4 байт, CRC ok  01 11 C0 2C".
// "->" is what this side sent, "<-" what it received; `note` (" (ошибка порта: ...)") follows
// the summary. The bytes come last, after two blanks, so that a script can take everything
// after the last two blanks as the frame; a line without bytes ends with the summary.
std::string traceLine(std::int64_t elapsedMicros, bool sent, FrameKind kind,
                      const std::uint8_t* bytes, std::size_t count, const std::string& note);

}  // namespace dun7
