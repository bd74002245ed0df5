#pragma once

#include <memory>

#include "cli/console_ui.h"
#include "cli/device_commands.h"
#include "cli/line_options.h"
#include "link/com_port_class.h"
#include "link/tracing_serial_port.h"

namespace dun7::ctl {

// The link of one device command: the programmer's link object on the environment's port
// (through the trace when asked), its messages on err, the port closed when the session ends.
class DeviceSession {
public:
    DeviceSession(const DeviceCommandLine& line, Io io, DeviceEnvironment& environment);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Applies the line settings and opens the port. False, with the programmer's message (and
    // what the port layer said) on err, when the port cannot be opened.
    bool openPort();

    TComPortClass& link() { return link_; }
    // The port the link talks through (the trace, when asked for), and the machine's port under
    // it, which does the reading.
    SerialPort& linePort() { return tracer_ ? static_cast<SerialPort&>(*tracer_) : port_; }
    SerialPort& readingPort() { return port_; }
    ConsoleUi& ui() { return ui_; }
    // The device index the command addresses on the line.
    int deviceIndex() const { return deviceIndex_; }
    // A command on several devices moves on to the next one on the same open port.
    void setDeviceNumber(int deviceNumber) { deviceIndex_ = deviceNumber - 1; }

private:
    int deviceIndex_;
    Io io_;
    SerialPort& port_;
    std::unique_ptr<TracingSerialPort> tracer_;
    ConsoleUi ui_;
    TComPortClass link_;
};

}  // namespace dun7::ctl
