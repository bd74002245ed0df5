#pragma once

#include <cstdint>

namespace dun7 {

// Monotonic millisecond clock with a sleep. The link's pauses sleep on it; tests use a fake
// clock that advances on sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() = 0;
    virtual void sleepMs(std::int64_t ms) = 0;
};

// The clock of the machine: std::chrono::steady_clock and std::this_thread::sleep_for.
class SteadyClock final : public Clock {
public:
    std::int64_t nowMs() override;
    void sleepMs(std::int64_t ms) override;
};

}  // namespace dun7
