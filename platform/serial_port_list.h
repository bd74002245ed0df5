#pragma once

#include <string>
#include <vector>

#include "link/serial_port.h"

namespace dun7 {

// The serial ports of this machine for the port dialog: the serial devices really present,
// then the virtual devices that running dun7sim processes have registered, each group in natural
// order (ttyUSB2 before ttyUSB10). Each shows its path and, where the system knows it, the
// adapter: "/dev/ttyUSB0 — FT232R USB UART (A10K3XYZ)".
std::vector<SerialPortEntry> listSerialPorts();

// A serial device as the system reports it. `realDevice` is false for a port the kernel keeps a
// node for although no chip answers behind it.
struct SystemPort {
    std::string path;
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
    bool realDevice = true;
};

// The dialog's list from what the system reports and the live dun7sim links, so it can be tried
// on any table of ports: real devices first, then the virtual ones, each group in natural order.
std::vector<SerialPortEntry> portEntries(std::vector<SystemPort> devices,
                                         std::vector<std::string> virtualPorts);

// The serial devices the system reports (QSerialPortInfo).
std::vector<SystemPort> systemPorts();

// The live dun7sim links in `registrationFolder`, in no particular order.
std::vector<std::string> virtualPortsIn(const std::string& registrationFolder);

// A dun7sim registration: the link NAME -> the slave of its pseudo-terminal, and beside it the
// file NAME.pid with the process id of the dun7sim that holds that terminal. It is live while
// that process runs and still has the terminal open. dun7sim clears dead ones by the same rule.
bool isLiveRegistration(const std::string& linkPath);

// The folder dun7sim registers its links in: $XDG_RUNTIME_DIR/dun7sim, else
// /tmp/dun7sim-<uid>. dun7sim computes the same.
std::string virtualDeviceFolder();

// Orders names with embedded numbers by value: "ttyS2" < "ttyS10"; the same for every user,
// whatever language the desktop speaks.
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace dun7
