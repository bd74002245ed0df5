#include <array>
#include <charconv>
#include <optional>

#include "link/com_port_class.h"

namespace dun7 {

namespace {

constexpr std::array<std::int32_t, 13> kAcceptedBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};

// The whole text must be a decimal number; "96OO" or "" is no rate at all.
std::optional<std::int32_t> parseDecimal(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool isAcceptedBaudRate(std::int32_t rate) {
    for (std::int32_t accepted : kAcceptedBaudRates) {
        if (accepted == rate) return true;
    }
    return false;
}

// A Windows port name carries "COM" or "com"; elsewhere a port is a device path.
bool isUsablePortName(const std::string& name) {
    return name.find("COM") != std::string::npos || name.find("com") != std::string::npos ||
           (!name.empty() && name.front() == '/');
}

}  // namespace

int TComPortClass::openPort() {
    port_.close();
    // The port layer reports no error from close; a port still open afterwards is the failure.
    if (port_.isOpen()) reportPortLost();

    LineSettings settings;
    const std::optional<std::int32_t> baudRate = parseDecimal(baudRateText);
    if (!baudRate || !isAcceptedBaudRate(*baudRate)) return -1;
    settings.baudRate = *baudRate;

    if (parityLetter == "N" || parityLetter == "O" || parityLetter == "E") {
        settings.parity = parityLetter.front();
    } else {
        return -1;
    }

    const std::optional<std::int32_t> stopBits = parseDecimal(stopBitsText);
    if (!stopBits || (*stopBits != 1 && *stopBits != 2)) return -1;
    settings.stopBits = *stopBits;

    if (!isUsablePortName(portName)) return -1;
    settings.portName = portName;

    const PortStatus opened = port_.open(settings);
    if (!opened.ok) {
        lastPortError_ = opened.error;
        reportPortLost();
    }
    return port_.isOpen() ? 0 : -1;
}

void TComPortClass::closePort() {
    port_.close();
}

std::vector<std::string> TComPortClass::listSerialPorts() const {
    if (!portLister_) return {};
    return portLister_();
}

void TComPortClass::reportPortLost() {
    ui_.show({"COM-порт отключен. Проверьте оборудование, перезапустите программу.", "Ошибка",
              MsgIcon::Error, MsgButtons::Ok, MsgAnswer::Ok});
    if (closeRequest_) closeRequest_();
}

}  // namespace dun7
