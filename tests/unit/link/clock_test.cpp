#include <gtest/gtest.h>

#include <chrono>

#include "link/clock.h"

namespace dun7 {
namespace {

using std::chrono::duration;
using std::chrono::steady_clock;

double millisecondsSince(steady_clock::time_point start) {
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

// Milliseconds that a pause really lasted, on the clock's full resolution.
double measuredPause(SteadyClock& clock, std::int64_t ms) {
    const auto start = steady_clock::now();
    clock.pauseMs(ms);
    return millisecondsSince(start);
}

// A pause on the millisecond count could end up to a millisecond early, depending on where in
// its millisecond it began. The machine's clock ends it on its deadline, never before. How close
// after the deadline depends on the machine's load; bench/pause_trace.sh measures that.
TEST(SteadyClock, PausesNeverEndBeforeTheirDeadline) {
    SteadyClock clock;
    for (const std::int64_t ms : {1, 3, 25}) {
        for (int run = 0; run < 5; ++run) {
            EXPECT_GE(measuredPause(clock, ms), static_cast<double>(ms)) << ms << " ms";
        }
    }
}

TEST(SteadyClock, SleepWaitsAtLeastTheRequestedTime) {
    SteadyClock clock;
    const auto start = steady_clock::now();
    clock.sleepMs(20);
    EXPECT_GE(millisecondsSince(start), 20.0);
}

}  // namespace
}  // namespace dun7
