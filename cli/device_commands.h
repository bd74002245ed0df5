#pragma once

#include <string>
#include <vector>

#include "cli/ctl_command.h"
#include "link/clock.h"
#include "link/serial_port.h"
#include "link/trace_line.h"
#include "transfer/device_transfer.h"

namespace dun7::ctl {

// What the device commands run on. The program gives them the machine's serial port and clock;
// the tests give them a scripted port and a fake clock.
struct DeviceEnvironment {
    SerialPort& port;
    Clock& clock;
    // Where a bare --port name is looked up (see resolvePortName).
    std::vector<std::string> portFolders;
    // Times the lines of --trace (monotonic microseconds); the machine's steady clock when empty.
    MicrosSource traceClock;
    // err is a terminal: a long command may show its progress there.
    bool errIsTerminal = false;
};

// identify: prints the device's variant code and kind.
int runIdentify(Args args, Io io, DeviceEnvironment& environment);
// read: reads the device and writes the scheme file the programmer would save after the read.
int runRead(Args args, Io io, DeviceEnvironment& environment);
// write: opens the scheme file as the programmer does and writes it to the device; with
// --verify reads it back and compares.
int runWrite(Args args, Io io, DeviceEnvironment& environment);
// diff FILE --port P --device N: the differences of the device's configuration from the file.
int runDeviceDiff(Args args, Io io, DeviceEnvironment& environment);
// scan: who answers on the line; exit 0 when anyone did, kExitLink when nobody did or the port
// failed.
int runScan(Args args, Io io, DeviceEnvironment& environment);

// The exit code for how a read or a write ended.
int transferExitCode(const TransferResult& result);

}  // namespace dun7::ctl
