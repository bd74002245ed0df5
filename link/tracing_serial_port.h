#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "link/trace_line.h"

namespace dun7 {

// The programmer's side of the line that writes every frame it carries to a stream, one line
// per frame (see traceLine): the requests it sends, "->", and the replies it receives, "<-",
// stamped with the time since the port was wrapped. The engine reads a reply in pieces (header,
// then the rest); the pieces are gathered and written as one line, stamped with the time the
// first piece came, as soon as they make up the whole reply, else once the exchange moves on
// (the next write, purge or close) or flushReceived is called. A wait that brings nothing is a
// line of its own, "ничего не принято", at the time the wait ended.
class TracingSerialPort final : public SerialPort {
public:
    TracingSerialPort(SerialPort& inner, std::ostream& out, MicrosSource now = steadyMicros);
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
    // The bytes gathered are as long as the reply they begin says it is.
    bool replyComplete() const;
    void line(std::int64_t elapsedMicros, bool sent, const std::uint8_t* bytes, std::size_t count,
              const std::string& note);

    SerialPort& inner_;
    std::ostream& out_;
    TraceClock clock_;
    std::vector<std::uint8_t> received_;
    std::int64_t receivedAt_ = 0;
    // Echo replies carry no byte count; they are as long as the request.
    std::size_t lastRequestLength_ = 0;
};

}  // namespace dun7
