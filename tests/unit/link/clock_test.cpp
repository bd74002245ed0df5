#include <gtest/gtest.h>

#include "link/clock.h"

namespace dun7 {
namespace {

TEST(SteadyClock, SleepWaitsAtLeastTheRequestedTime) {
    SteadyClock clock;
    const auto start = clock.nowMs();
    clock.sleepMs(20);
    EXPECT_GE(clock.nowMs() - start, 20);
}

}  // namespace
}  // namespace dun7
