#include "link/tracing_serial_port.h"

#include "link/hex_bytes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace dun7 {

std::string localTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    const std::tm* local = std::localtime(&seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local ? local->tm_hour : 0,
                  local ? local->tm_min : 0, local ? local->tm_sec : 0, static_cast<int>(millis));
    return text;
}

TracingSerialPort::TracingSerialPort(SerialPort& inner, std::ostream& out, Timestamp timestamp)
    : inner_(inner), out_(out), timestamp_(timestamp ? std::move(timestamp) : localTimeOfDay) {}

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
    const std::string stamp = timestamp_();
    const PortStatus status = inner_.write(bytes, n);
    line(stamp, "->", bytes, n, status.ok ? "" : " (не отправлено: " + status.error + ")");
    return status;
}

ReadResult TracingSerialPort::read(std::uint8_t* buffer, std::size_t n) {
    const ReadResult result = inner_.read(buffer, n);
    // A read returns as soon as its bytes are in, so its end is when the piece came.
    const std::string stamp = timestamp_();
    if (result.count > 0) {
        if (received_.empty()) receivedStamp_ = stamp;
        received_.insert(received_.end(), buffer, buffer + result.count);
    }
    if (!result.status.ok) {
        const std::string at = received_.empty() ? stamp : receivedStamp_;
        line(at, "<-", received_.data(), received_.size(),
             " (ошибка порта: " + result.status.error + ")");
        received_.clear();
    }
    return result;
}

void TracingSerialPort::flushReceived() {
    if (received_.empty()) return;
    line(receivedStamp_, "<-", received_.data(), received_.size(), "");
    received_.clear();
}

void TracingSerialPort::line(const std::string& stamp, const char* direction,
                             const std::uint8_t* bytes, std::size_t count,
                             const std::string& note) {
    out_ << stamp << ' ' << direction << ' ' << hexBytes(bytes, count) << note << '\n';
    out_.flush();
}

}  // namespace dun7
