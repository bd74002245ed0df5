#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace dun7 {

// Parity of the line. The values are the letters the port dialog and dun7ctl speak in.
enum class Parity : char { None = 'N', Odd = 'O', Even = 'E' };

// The parity a letter names: only the three capitals, as the port dialog writes them.
inline std::optional<Parity> parityOfLetter(char letter) {
    switch (letter) {
        case 'N':
            return Parity::None;
        case 'O':
            return Parity::Odd;
        case 'E':
            return Parity::Even;
        default:
            return std::nullopt;
    }
}

inline char letterOf(Parity parity) {
    return static_cast<char>(parity);
}

// The rates the port layer can set. The programmer's dialog offers four of them, but a line may
// run at any.
inline constexpr std::array<std::int32_t, 13> kAcceptedBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};

inline bool isAcceptedBaudRate(std::int32_t rate) {
    return std::ranges::find(kAcceptedBaudRates, rate) != kAcceptedBaudRates.end();
}

// Line settings as the port opens with them. Data bits are always 8, flow control none.
struct LineSettings {
    std::string portName;  // "COM1" on Windows, a device path such as "/dev/ttyUSB0" on POSIX
    std::int32_t baudRate = 9600;
    Parity parity = Parity::None;
    std::int32_t stopBits = 2;  // 1 or 2

    bool operator==(const LineSettings&) const = default;
};

// Why a port refused to open, as far as the system tells: the operator's remedy differs for each.
enum class PortFault {
    Other,         // only the system's text says why
    NoSuchDevice,  // nothing at that path (an adapter pulled out, a stopped dun7sim)
    AccessDenied,  // the device file does not let this user read and write it
    InUse,         // another program holds or has locked the port
};

// The program that has a port, where the system tells (its lock file, its open files).
struct PortHolder {
    std::string program;  // empty when only the process is known
    std::int64_t pid = 0;

    bool operator==(const PortHolder&) const = default;
};

// Outcome of a port operation. Port errors travel as values: nothing throws across the
// event loop. `error` carries the port layer's own text when `ok` is false; an open that failed
// also says which fault it was and, for a refused access, the group that owns the device, for a
// port in use the program that has it (when known).
struct PortStatus {
    bool ok = true;
    std::string error;
    PortFault fault = PortFault::Other;
    std::string deviceGroup;
    std::optional<PortHolder> holder;

    static PortStatus success() { return {}; }
    static PortStatus failure(std::string text, PortFault fault = PortFault::Other,
                              std::string deviceGroup = {}) {
        return {false, std::move(text), fault, std::move(deviceGroup), std::nullopt};
    }
    static PortStatus inUse(std::string text, std::optional<PortHolder> holder) {
        return {false, std::move(text), PortFault::InUse, {}, std::move(holder)};
    }
};

// One line of the port dialog's list: the path the link opens, and the text the operator sees
// (the path with the adapter's name, where the system knows it).
struct SerialPortEntry {
    std::string path;
    std::string shown;

    bool operator==(const SerialPortEntry&) const = default;
};

struct ReadResult {
    std::size_t count = 0;  // bytes received, 0 included
    PortStatus status;
};

// How long a read of n bytes waits: at most betweenBytesMs for each next byte, and
// perByteMs * n + wholeMs in all. The defaults are the line's own time-outs, which the
// transaction engine is built on.
struct ReadTimeouts {
    std::int32_t betweenBytesMs = 100;
    std::int32_t perByteMs = 100;
    std::int32_t wholeMs = 1000;

    std::int64_t forBytes(std::size_t n) const {
        return static_cast<std::int64_t>(perByteMs) * static_cast<std::int64_t>(n) + wholeMs;
    }
    bool operator==(const ReadTimeouts&) const = default;
};

// What the transaction engine needs of a serial port. `read` returns when n bytes have arrived
// or when its time-outs expire: the line's own (100 ms between two bytes, 100 ms per requested
// byte plus 1000 ms in all) unless a caller that knows how soon a reply must come, such as the
// bus scan, has set tighter ones. A port that wraps another (the trace) reads through the inner
// port, whose time-outs are the ones that count.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool isOpen() const = 0;
    virtual PortStatus open(const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual PortStatus purge() = 0;
    virtual PortStatus write(const std::uint8_t* bytes, std::size_t n) = 0;
    virtual ReadResult read(std::uint8_t* buffer, std::size_t n) = 0;

    void setReadTimeouts(const ReadTimeouts& timeouts) { readTimeouts_ = timeouts; }
    const ReadTimeouts& readTimeouts() const { return readTimeouts_; }

private:
    ReadTimeouts readTimeouts_;
};

}  // namespace dun7
