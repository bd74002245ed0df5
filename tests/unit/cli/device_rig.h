#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "../transfer/transfer_rig.h"
#include "cli/device_commands.h"
#include "ctl_rig.h"

namespace dun7::test {

// The device commands on a scripted port and a fake clock, which also times the trace.
struct DeviceRig {
    FakeClock clock;
    ScriptedPort port;
    std::vector<std::string> portFolders;
    ctl::DeviceEnvironment environment{port, clock, {}, [this] { return clock.now * 1000; }};

    DeviceRig() { port.clock = &clock; }

    CtlRun run(int (*command)(ctl::Args, ctl::Io, ctl::DeviceEnvironment&),
               const std::vector<std::string>& args) {
        environment.portFolders = portFolders;
        std::ostringstream out;
        std::ostringstream err;
        const int code = command(args, ctl::Io{out, err}, environment);
        return {code, out.str(), err.str()};
    }

    // Address and function code of every request sent.
    std::vector<std::pair<int, int>> requests() const {
        std::vector<std::pair<int, int>> sent;
        for (const Bytes& frame : port.writes) sent.emplace_back(frame[0], frame[1]);
        return sent;
    }
};

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace dun7::test
