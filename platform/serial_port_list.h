#pragma once

#include <string>
#include <vector>

namespace dun7 {

// The serial ports of this machine for the port dialog: the serial devices really present,
// then the virtual devices that dun7sim has registered, each group in natural order
// (ttyUSB2 before ttyUSB10).
std::vector<std::string> listSerialPorts();

// Where the list looks, so it can be tried on a prepared tree:
// `ttyClassFolder` is the kernel's tty class (/sys/class/tty), `deviceFolder` the folder of the
// device nodes (/dev) and `registrationFolder` the folder of dun7sim's links.
struct PortListSources {
    std::string ttyClassFolder;
    std::string deviceFolder;
    std::string registrationFolder;
};
std::vector<std::string> listSerialPortsIn(const PortListSources& sources);

// The folder dun7sim registers its links in: $XDG_RUNTIME_DIR/dun7sim, else
// /tmp/dun7sim-<uid>. dun7sim computes the same.
std::string virtualDeviceFolder();

// Orders names with embedded numbers by value: "ttyS2" < "ttyS10".
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace dun7
