#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "sim/app/pseudo_terminal.h"
#include "sim/virtual_device.h"

namespace dun7::sim {

struct ServerSettings {
    bool paced = false;
    std::optional<int> baud;  // the line's rate for pacing; else the rate the client set
    bool trace = false;
};

// One device on the line, and the file where every image it stores is kept (empty: nowhere).
struct ServedDevice {
    VirtualDevice device;
    std::string statePath;
};

// Runs the devices on the pseudo-terminal until `stop` becomes non-zero. Every request goes to
// every device, as on a real bus; each answers only what is addressed to it.
void serveDevices(PseudoTerminal& terminal, std::vector<ServedDevice>& devices,
                  const ServerSettings& settings, const volatile std::sig_atomic_t& stop);

}  // namespace dun7::sim
