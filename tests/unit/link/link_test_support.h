#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fake_link.h"
#include "link/com_port_class.h"
#include "link/crc16.h"
#include "scripted_ui.h"

namespace dun7::test {

using Bytes = std::vector<std::uint8_t>;

// Appends the CRC, low byte first, as a device does.
inline Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = crc16(frame.size(), frame.data());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// The engine reads a reply in two steps, header then the rest; the port hands out one scripted
// chunk per read, so a whole reply is queued as two chunks.
inline void queueReply(ScriptedPort& port, const Bytes& frame) {
    const auto headerEnd = frame.begin() + std::min<std::ptrdiff_t>(3, std::ssize(frame));
    port.replies.emplace_back(frame.begin(), headerEnd);
    if (headerEnd != frame.end()) port.replies.emplace_back(headerEnd, frame.end());
}

// A link on a scripted port that starts open, a fake clock and a recording screen.
struct LinkRig {
    FakeClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    ReplyBuffer reply{};
    int closeRequests = 0;

    LinkRig() {
        port.clock = &clock;
        link.setCloseRequest([this] { ++closeRequests; });
    }
};

}  // namespace dun7::test
