#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace dun7 {

// The local time of day with milliseconds, "14:03:07.125".
std::string localTimeOfDay();

// A serial port that writes every frame it carries to a stream, one line per frame:
// "14:03:07.125 -> 01 11 C0 2C" for a request sent, "14:03:07.160 <- 01 11 03 0C 04 00 ..."
// for the bytes received in reply. The engine reads a reply in pieces (header, then the rest);
// the pieces are gathered and written as one line, stamped with the time the first piece came,
// once the exchange moves on (the next write, purge or close) or flushReceived is called.
class TracingSerialPort final : public SerialPort {
public:
    using Timestamp = std::function<std::string()>;

    TracingSerialPort(SerialPort& inner, std::ostream& out, Timestamp timestamp = localTimeOfDay);
    ~TracingSerialPort() override;
    TracingSerialPort(const TracingSerialPort&) = delete;
    TracingSerialPort& operator=(const TracingSerialPort&) = delete;

    bool isOpen() const override;
    PortStatus open(const LineSettings& settings) override;
    void close() override;
    PortStatus purge() override;
    PortStatus write(const std::uint8_t* bytes, std::size_t n) override;
    ReadResult read(std::uint8_t* buffer, std::size_t n) override;

    // Writes the bytes received so far as their line. Call it before anything else is written
    // to the same stream, so that the trace stays in the order things happened.
    void flushReceived();

private:
    void line(const std::string& stamp, const char* direction, const std::uint8_t* bytes,
              std::size_t count, const std::string& note);

    SerialPort& inner_;
    std::ostream& out_;
    Timestamp timestamp_;
    std::vector<std::uint8_t> received_;
    std::string receivedStamp_;
};

}  // namespace dun7
