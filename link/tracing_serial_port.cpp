#include "link/tracing_serial_port.h"

#include <utility>

namespace dun7 {

TracingSerialPort::TracingSerialPort(SerialPort& inner, std::ostream& out, MicrosSource now)
    : inner_(inner), out_(out), clock_(std::move(now)) {}

TracingSerialPort::~TracingSerialPort() {
    flushReceived();
}

bool TracingSerialPort::isOpen() const {
    return inner_.isOpen();
}

PortStatus TracingSerialPort::open(const LineSettings& settings) {
    return inner_.open(settings);
}

void TracingSerialPort::close() {
    flushReceived();
    inner_.close();
}

PortStatus TracingSerialPort::purge() {
    flushReceived();
    return inner_.purge();
}

PortStatus TracingSerialPort::write(const std::uint8_t* bytes, std::size_t n) {
    flushReceived();
    lastRequestLength_ = n;
    const std::int64_t at = clock_.elapsedMicros();
    const PortStatus status = inner_.write(bytes, n);
    line(at, true, bytes, n, status.ok ? "" : " (не отправлено: " + status.error + ")");
    return status;
}

ReadResult TracingSerialPort::read(std::uint8_t* buffer, std::size_t n) {
    const ReadResult result = inner_.read(buffer, n);
    // A read returns as soon as its bytes are in, so its end is when the piece came.
    const std::int64_t at = clock_.elapsedMicros();
    if (result.count > 0) {
        if (received_.empty()) receivedAt_ = at;
        received_.insert(received_.end(), buffer, buffer + result.count);
    }
    if (result.status.ok && replyComplete()) {
        flushReceived();
    } else if (!result.status.ok) {
        line(received_.empty() ? at : receivedAt_, false, received_.data(), received_.size(),
             " (ошибка порта: " + result.status.error + ")");
        received_.clear();
    } else if (result.count == 0 && received_.empty()) {
        // The device kept silent for the whole wait, which ends now.
        line(at, false, nullptr, 0, "");
    }
    return result;
}

bool TracingSerialPort::replyComplete() const {
    if (received_.size() < 3) return false;
    const std::size_t length = replyLength(received_.data(), received_.size());
    // An echo is as long as the request it repeats.
    return received_.size() >= (length != 0 ? length : lastRequestLength_);
}

void TracingSerialPort::flushReceived() {
    if (received_.empty()) return;
    line(receivedAt_, false, received_.data(), received_.size(), "");
    received_.clear();
}

void TracingSerialPort::line(std::int64_t elapsedMicros, bool sent, const std::uint8_t* bytes,
                             std::size_t count, const std::string& note) {
    // This side sends the requests and receives the replies.
    const FrameKind kind = sent ? FrameKind::Request : FrameKind::Reply;
    out_ << traceLine(elapsedMicros, sent, kind, bytes, count, note) << '\n';
    out_.flush();
}

}  // namespace dun7
