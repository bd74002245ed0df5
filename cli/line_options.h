#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli/ctl_command.h"
#include "link/serial_port.h"

namespace dun7::ctl {

// The serial line and exchange settings a device command runs with; the defaults are the
// programmer's own.
struct LineOptions {
    LineSettings settings;      // the port name comes from --port when the command runs
    std::int32_t pauseMs = 25;  // before every request
    bool trace = false;
};

enum class DeviceCommand { Identify, Read, Write, Diff, Scan };

// A device command's arguments, checked.
struct DeviceCommandLine {
    std::string port;      // as given: a device path, a port name or a dun7sim link name
    int deviceNumber = 0;  // 1..31, the address the line uses (the first of a list)
    // read and write take a list, "1-5,7": the devices in the order given. One number (a list
    // of one) is the single-device command.
    std::vector<int> deviceNumbers;
    bool deviceList = false;  // --device was given as a list, even one of a single range "3-3"
    std::string outputPath;   // read: the scheme file to write
    std::string schemePath;   // write: the scheme file to send; diff: the file to compare with
    bool confirm = false;     // write: ask the device to confirm
    bool verify = false;      // write: read the image back and compare
    std::vector<std::string> schemePaths;  // write to several devices: the files, or one folder
    int scanFrom = 1;                      // scan: the first and last addresses asked
    int scanTo = 31;
    bool json = false;  // scan: the list as JSON
    LineOptions line;
};

// Parses the arguments after the command name. Options come in any order, each with its value
// as the next argument; a later repetition wins. Returns the complaint for a bad line.
std::variant<DeviceCommandLine, std::string> parseDeviceCommandLine(DeviceCommand command,
                                                                    Args args);

inline constexpr const char* kIdentifySynopsis = "identify --port P --device N [параметры линии]";
inline constexpr const char* kReadSynopsis =
    "read --port P --device N|LIST -o FILE|DIR [параметры линии]";
inline constexpr const char* kWriteSynopsis =
    "write --port P --device N|LIST FILE...|DIR [--confirm] [--verify] [параметры линии]";
inline constexpr const char* kScanSynopsis =
    "scan --port P [--from 1] [--to 31] [--json] [параметры линии]";
inline constexpr const char* kDeviceDiffSynopsis =
    "diff FILE --port P --device N [параметры линии]";
inline constexpr const char* kLineOptionsHelp =
    "параметры линии: --baud 9600|19200|57600|115200 (и другие допустимые скорости) "
    "--parity N|O|E --stop 1|2 --pause 1..100 (мс перед запросом) --trace";

// Prints the complaint, the command's synopsis and the line options; returns kExitUsage.
int deviceUsageError(Io io, const std::string& complaint, const char* synopsis);

}  // namespace dun7::ctl
