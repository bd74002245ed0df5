#pragma once

#include <array>
#include <memory>
#include <string>

#include "link/serial_port.h"

class QCoreApplication;
class QSerialPort;

namespace dun7 {

// The serial port of the machine, blocking: every call returns when its work is done or its
// time-out has passed, without an event loop. Opens with 8 data bits, no flow control and DTR
// and RTS inactive. Use it on the thread that created it.
class QtSerialPortAdapter final : public SerialPort {
public:
    QtSerialPortAdapter();
    ~QtSerialPortAdapter() override;
    QtSerialPortAdapter(const QtSerialPortAdapter&) = delete;
    QtSerialPortAdapter& operator=(const QtSerialPortAdapter&) = delete;

    bool isOpen() const override;
    PortStatus open(const LineSettings& settings) override;
    void close() override;
    PortStatus purge() override;
    PortStatus write(const std::uint8_t* bytes, std::size_t n) override;
    ReadResult read(std::uint8_t* buffer, std::size_t n) override;

private:
    PortStatus failure(const char* fallback);

    std::unique_ptr<QSerialPort> port_;
};

// The application object the serial port's notifiers want on this thread, for a program without
// windows (dun7ctl), under the program's name. Made when the program has none yet, gone with
// this object.
class SerialPortRuntime final {
public:
    explicit SerialPortRuntime(const char* programName);
    ~SerialPortRuntime();
    SerialPortRuntime(const SerialPortRuntime&) = delete;
    SerialPortRuntime& operator=(const SerialPortRuntime&) = delete;

private:
    std::string programName_;
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    std::unique_ptr<QCoreApplication> application_;
};

}  // namespace dun7
