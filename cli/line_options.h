#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/ctl_command.h"
#include "link/serial_port.h"

namespace dun7::ctl {

inline constexpr std::int32_t kMaxAttempts = 50;
inline constexpr std::int32_t kMaxReplyTimeoutMs = 60000;

// The serial line and exchange settings a device command runs with; the defaults are the
// programmer's own.
struct LineOptions {
    LineSettings settings;      // the port name comes from --port when the command runs
    std::int32_t pauseMs = 25;  // before every request
    bool trace = false;
    // Attempts at a device that does not answer; a reply that comes broken is asked for twice
    // as often, as the programmer does with its 5 and 10.
    std::int32_t attempts = 5;
    // --timeout: the fixed part of every read's wait (a read of n bytes also gets 100 ms per
    // byte), 1000 ms when not given; a scan and a batch's first questions wait the reply's time
    // on the wire plus this, kScanReplyMarginMs when not given.
    std::optional<std::int32_t> replyTimeoutMs;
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
    // --device found: the addresses that answer a scan of 1..31, known once the port is open
    // (deviceNumbers is then empty and deviceList set).
    bool devicesFound = false;
    std::string outputPath;  // read: the scheme file to write
    std::string schemePath;  // write: the scheme file to send; diff: the file to compare with
    bool confirm = false;    // write: ask the device to confirm
    bool verify = false;     // write: read the image back and compare
    std::vector<std::string> schemePaths;  // write to several devices: the files, or one folder
    int scanFrom = 1;                      // scan: the first and last addresses asked
    int scanTo = 31;
    bool json = false;  // the outcome as JSON on stdout (scan: the list)
    LineOptions line;
};

// Parses the arguments after the command name. Options come in any order, each with its value
// as the next argument, each at most once. Returns the complaint for a bad line.
std::variant<DeviceCommandLine, std::string> parseDeviceCommandLine(DeviceCommand command,
                                                                    Args args);

inline constexpr const char* kIdentifySynopsis =
    "identify --port P --device N [--json] [параметры линии]";
inline constexpr const char* kReadSynopsis =
    "read --port P --device N|LIST|found -o FILE|DIR [--json] [параметры линии]";
inline constexpr const char* kWriteSynopsis =
    "write --port P --device N|LIST|found FILE...|DIR [--confirm] [--verify] [--json] "
    "[параметры линии]";
inline constexpr const char* kScanSynopsis =
    "scan --port P [--from 1] [--to 31] [--json] [параметры линии]";
inline constexpr const char* kDeviceDiffSynopsis =
    "diff FILE --port P --device N [--json] [параметры линии]";
inline constexpr const char* kLineOptionsHelp =
    "параметры линии: --baud 9600|19200|57600|115200 (и другие допустимые скорости) "
    "--parity N|O|E --stop 1|2 --pause 1..100 (мс перед запросом) --retries 1..50 (попыток, "
    "по умолчанию 5) --timeout 0..60000 (мс ожидания ответа сверх 100 мс на байт, по умолчанию "
    "1000) --trace";

// Prints the complaint, the command's synopsis and the line options; returns kExitUsage.
int deviceUsageError(Io io, const std::string& complaint, const char* synopsis);

}  // namespace dun7::ctl
