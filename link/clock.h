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

    // Waits until `ms` milliseconds have passed since the call. The default sleeps on nowMs
    // and sleepMs until the millisecond count has moved on far enough, so a clock whose sleeps
    // wake early still pauses the whole time; a clock that can do better overrides it.
    virtual void pauseMs(std::int64_t ms);
};

// The clock of the machine: std::chrono::steady_clock. Its pauses end on a deadline taken at the
// clock's full resolution, so a 25 ms pause lasts 25 ms and not anything up to 26.
class SteadyClock final : public Clock {
public:
    std::int64_t nowMs() override;
    void sleepMs(std::int64_t ms) override;
    void pauseMs(std::int64_t ms) override;
};

}  // namespace dun7
