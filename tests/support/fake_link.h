#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include "link/clock.h"
#include "link/crc16.h"
#include "link/serial_port.h"

namespace dun7 {

// Line settings in failure messages as an operator would write them.
inline void PrintTo(const LineSettings& s, std::ostream* os) {
    *os << s.portName << ' ' << s.baudRate << ' ' << letterOf(s.parity) << ' ' << s.stopBits;
}

}  // namespace dun7

namespace dun7::test {

// A clock that advances only when slept on; records every sleep.
class FakeClock : public Clock {
public:
    std::int64_t now = 0;
    std::vector<std::int64_t> sleeps;

    std::int64_t nowMs() override { return now; }
    void sleepMs(std::int64_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
};

// A scripted serial port. Each read takes the next scripted chunk: at most the requested
// number of bytes of it are returned and the rest of the chunk is dropped (like a time-out
// that leaves the tail of a frame unread). An empty chunk or an empty queue is a silent line.
// When a clock is attached, a read that returns fewer bytes than asked for advances it by the
// read's whole time-out (the line's: 100 ms per byte + 1000 ms, unless set otherwise).
class ScriptedPort : public SerialPort {
public:
    bool open_ = true;
    std::vector<std::vector<std::uint8_t>> writes;
    std::deque<std::vector<std::uint8_t>> replies;
    std::vector<std::size_t> readRequests;
    int purges = 0;
    bool failPurge = false;
    bool failOpen = false;
    PortStatus openFailure = PortStatus::failure("open failed");  // what a failing open says
    bool failClose = false;  // the port stays open after close()
    std::vector<LineSettings> opens;
    bool failWrite = false;
    bool failRead = false;
    FakeClock* clock = nullptr;

    bool isOpen() const override { return open_; }
    PortStatus open(const LineSettings& settings) override {
        opens.push_back(settings);
        if (failOpen) return openFailure;
        open_ = true;
        return PortStatus::success();
    }
    void close() override {
        if (!failClose) open_ = false;
    }
    PortStatus purge() override {
        ++purges;
        return failPurge ? PortStatus::failure("purge failed") : PortStatus::success();
    }
    PortStatus write(const std::uint8_t* bytes, std::size_t n) override {
        if (failWrite) return PortStatus::failure("write failed");
        writes.emplace_back(bytes, bytes + n);
        return PortStatus::success();
    }
    ReadResult read(std::uint8_t* buffer, std::size_t n) override {
        readRequests.push_back(n);
        if (failRead) return {0, PortStatus::failure("read failed")};
        std::vector<std::uint8_t> chunk;
        if (!replies.empty()) {
            chunk = std::move(replies.front());
            replies.pop_front();
        }
        std::size_t count = chunk.size() < n ? chunk.size() : n;
        for (std::size_t i = 0; i < count; ++i) buffer[i] = chunk[i];
        if (count < n && clock) clock->now += readTimeouts().forBytes(n);
        return {count, PortStatus::success()};
    }
};

using Bytes = std::vector<std::uint8_t>;

// Appends the CRC, low byte first, as a device does.
inline Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = crc16(frame.size(), frame.data());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// The link reads a reply in two steps, header then the rest; the port hands out one scripted
// chunk per read, so a whole reply is queued as two chunks.
inline void queueReply(ScriptedPort& port, const Bytes& frame) {
    const auto headerEnd = frame.begin() + std::min<std::ptrdiff_t>(3, std::ssize(frame));
    port.replies.emplace_back(frame.begin(), headerEnd);
    if (headerEnd != frame.end()) port.replies.emplace_back(headerEnd, frame.end());
}

}  // namespace dun7::test
