#pragma once

#include <cstdint>
#include <vector>

#include "fake_link.h"
#include "link/com_port_class.h"
#include "scripted_ui.h"

namespace dun7::test {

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
