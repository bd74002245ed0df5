#pragma once

#include <string>
#include <vector>

namespace dun7 {

// The serial ports of this machine for the port dialog: the serial devices really present,
// then the virtual devices that running dun7sim processes have registered, each group in natural
// order (ttyUSB2 before ttyUSB10).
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

// A dun7sim registration: the link NAME -> the slave of its pseudo-terminal, and beside it the
// file NAME.pid with the process id of the dun7sim that holds that terminal. It is live while
// that process runs and still has the terminal open. dun7sim clears dead ones by the same rule.
bool isLiveRegistration(const std::string& linkPath);

// The folder dun7sim registers its links in: $XDG_RUNTIME_DIR/dun7sim, else
// /tmp/dun7sim-<uid>. dun7sim computes the same.
std::string virtualDeviceFolder();

// Orders names with embedded numbers by value: "ttyS2" < "ttyS10".
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace dun7
