#include "link/clock.h"

#include <chrono>
#include <thread>

namespace dun7 {

namespace {

using std::chrono::steady_clock;

// A sleeping thread is woken some tens of microseconds after its deadline (timer slack,
// scheduling); under load a few hundred. The last stretch before the deadline is therefore
// spent polling the clock, which ends the wait within a microsecond or so of it.
constexpr auto kPolledStretch = std::chrono::microseconds(500);

void waitUntil(steady_clock::time_point deadline) {
    if (deadline - steady_clock::now() > kPolledStretch) {
        std::this_thread::sleep_until(deadline - kPolledStretch);
    }
    while (steady_clock::now() < deadline) {
    }
}

}  // namespace

void Clock::pauseMs(std::int64_t ms) {
    if (ms <= 0) return;
    const std::int64_t start = nowMs();
    for (;;) {
        const std::int64_t elapsed = nowMs() - start;
        if (elapsed >= ms) return;
        sleepMs(ms - elapsed);
    }
}

std::int64_t SteadyClock::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepMs(std::int64_t ms) {
    if (ms > 0) waitUntil(steady_clock::now() + std::chrono::milliseconds(ms));
}

void SteadyClock::pauseMs(std::int64_t ms) {
    sleepMs(ms);
}

}  // namespace dun7
