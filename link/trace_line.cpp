/*
 * Supplies the timing and text of trace lines. TraceClock measures time from its creation using a
 * replaceable microsecond source, and traceTime formats that time to tenths of a millisecond.
 * traceLine joins time, direction, frameSummary and hexBytes into one line.
 */
#include "link/trace_line.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "link/hex_bytes.h"

namespace dun7 {

std::int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A null source falls back to the steady clock. start_ is read through now_ after now_ is set,
// which the member declaration order guarantees.
TraceClock::TraceClock(MicrosSource now)
    : now_(now ? std::move(now) : steadyMicros), start_(now_()) {}

std::int64_t TraceClock::elapsedMicros() const {
    return now_() - start_;
}

std::string traceTime(std::int64_t elapsedMicros) {
    // Negative times print as zero. For example, 25 499 µs gives 254 tenths, shown as 25.4.
    const std::int64_t tenths = elapsedMicros > 0 ? elapsedMicros / 100 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%7lld.%lld ms", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return text;
}

std::string traceLine(std::int64_t elapsedMicros, bool sent, FrameKind kind,
                      const std::uint8_t* bytes, std::size_t count, const std::string& note) {
    std::string line = traceTime(elapsedMicros);
    line += sent ? " -> " : " <- ";
    // A received piece with no bytes is a silence; a sent frame is always summarised, even when
    // empty.
    line += count > 0 || sent ? frameSummary(kind, bytes, count) : "ничего не принято";
    line += note;
    if (count > 0) line += "  " + hexBytes(bytes, count);
    return line;
}

}  // namespace dun7
