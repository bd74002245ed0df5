#pragma once

#include <csignal>
#include <optional>
#include <string>

#include "sim/app/pseudo_terminal.h"
#include "sim/virtual_device.h"

namespace dun7::sim {

struct ServerSettings {
    bool paced = false;
    std::optional<int> baud;  // the line's rate for pacing; else the rate the client set
    bool trace = false;
    std::string statePath;  // where every stored image is kept; empty: nowhere
};

// Runs the device on the pseudo-terminal until `stop` becomes non-zero.
void serveDevice(PseudoTerminal& terminal, VirtualDevice& device, const ServerSettings& settings,
                 const volatile std::sig_atomic_t& stop);

}  // namespace dun7::sim
