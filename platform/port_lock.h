#pragma once

#include <optional>
#include <string>

#include "link/serial_port.h"

namespace dun7 {

// The device a port name leads to, links resolved: a dun7sim registration, a by-id name and a
// user's own link to a terminal all name one device, and so share one lock. A name that leads
// nowhere (or a Windows port name) comes back as it was given.
std::string realDevicePath(const std::string& portName);

// The program that holds `devicePath` by the lock file of the serial port layer ("LCK..NAME"),
// or another program's UUCP lock of the same name: the process that wrote it, while it runs.
std::optional<PortHolder> lockHolder(const std::string& devicePath);

// A running process with `devicePath` open (this one included), as far as this user may see.
std::optional<PortHolder> processHolding(const std::string& devicePath);

// Whether another program has the terminal at `devicePath` for itself (its exclusive-use flag
// is set, or the system refuses a second opener). False for a terminal that is free and for a
// device that is no terminal.
bool terminalIsExclusive(const std::string& devicePath);

// Sets the exclusive-use flag on the open terminal `handle` and reads it back: false when the
// flag did not take. A handle that is no terminal has no such flag and passes.
bool makeTerminalExclusive(int handle);
// Clears the flag before the terminal is closed: on a pseudo-terminal it would outlive the
// handle and lock out the next opener.
void releaseTerminal(int handle);

}  // namespace dun7
