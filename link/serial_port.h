#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace dun7 {

// Line settings as the port opens with them. Data bits are always 8, flow control none.
struct LineSettings {
    std::string portName;  // "COM1" on Windows, a device path such as "/dev/ttyUSB0" on POSIX
    std::int32_t baudRate = 9600;
    char parity = 'N';          // 'N', 'O' or 'E'
    std::int32_t stopBits = 2;  // 1 or 2
};

// Outcome of a port operation. Port errors travel as values: nothing throws across the
// event loop. `error` carries the port layer's own text when `ok` is false.
struct PortStatus {
    bool ok = true;
    std::string error;

    static PortStatus success() { return {}; }
    static PortStatus failure(std::string text) { return {false, std::move(text)}; }
};

struct ReadResult {
    std::size_t count = 0;  // bytes received, 0 included
    PortStatus status;
};

// What the transaction engine needs of a serial port. `read` returns when n bytes have arrived
// or when the line's time-outs expire: 100 ms between two bytes, 100 ms per requested byte plus
// 1000 ms in all.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool isOpen() const = 0;
    virtual PortStatus open(const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual PortStatus purge() = 0;
    virtual PortStatus write(const std::uint8_t* bytes, std::size_t n) = 0;
    virtual ReadResult read(std::uint8_t* buffer, std::size_t n) = 0;
};

}  // namespace dun7
