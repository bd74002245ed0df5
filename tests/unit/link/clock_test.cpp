#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

// A pause on the millisecond count would end anywhere up to a millisecond off, depending on
// where in its millisecond it began. The machine's clock ends it on the deadline: never early,
// and (taking the median, so that a preempted run does not count) well within a millisecond.
TEST(SteadyClock, PausesEndOnTheirDeadline) {
    SteadyClock clock;
    for (const std::int64_t ms : {1, 3, 25}) {
        std::vector<double> lasted;
        for (int run = 0; run < 7; ++run) lasted.push_back(measuredPause(clock, ms));
        for (const double d : lasted) EXPECT_GE(d, static_cast<double>(ms)) << ms << " ms";
        std::nth_element(lasted.begin(), lasted.begin() + 3, lasted.end());
        EXPECT_LT(lasted[3], static_cast<double>(ms) + 0.3) << ms << " ms";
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
