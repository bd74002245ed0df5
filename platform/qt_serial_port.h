#pragma once

#include <memory>

#include "link/serial_port.h"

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

}  // namespace dun7
