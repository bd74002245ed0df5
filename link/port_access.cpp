#include <charconv>
#include <optional>

#include "link/com_port_class.h"

namespace dun7 {

namespace {

// The whole text must be a decimal number; "96OO" or "" is no rate at all.
std::optional<std::int32_t> parseDecimal(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A Windows port name carries "COM" or "com"; elsewhere a port is a device path.
bool isUsablePortName(const std::string& name) {
    return name.find("COM") != std::string::npos || name.find("com") != std::string::npos ||
           (!name.empty() && name.front() == '/');
}

}  // namespace

std::optional<LineSettings> TComPortClass::lineSettings() const {
    LineSettings settings;
    const std::optional<std::int32_t> baudRate = parseDecimal(baudRateText);
    if (!baudRate || !isAcceptedBaudRate(*baudRate)) return std::nullopt;
    settings.baudRate = *baudRate;

    const std::optional<Parity> parity =
        parityLetter.size() == 1 ? parityOfLetter(parityLetter.front()) : std::nullopt;
    if (!parity) return std::nullopt;
    settings.parity = *parity;

    const std::optional<std::int32_t> stopBits = parseDecimal(stopBitsText);
    if (!stopBits || (*stopBits != 1 && *stopBits != 2)) return std::nullopt;
    settings.stopBits = *stopBits;

    if (!isUsablePortName(portName)) return std::nullopt;
    settings.portName = portName;
    return settings;
}

void TComPortClass::setLineSettings(const LineSettings& settings) {
    baudRateText = std::to_string(settings.baudRate);
    parityLetter = std::string(1, letterOf(settings.parity));
    stopBitsText = std::to_string(settings.stopBits);
    portName = settings.portName;
}

int TComPortClass::openPort() {
    port_.close();
    // The port layer reports no error from close; a port still open afterwards is the failure.
    if (port_.isOpen()) reportPortLost();

    const std::optional<LineSettings> settings = lineSettings();
    openTried_ = settings.has_value();
    lastOpen_ = PortStatus::success();
    if (!settings) return -1;
    const PortStatus opened = port_.open(*settings);
    lastOpen_ = opened;
    // A port that cannot be opened is not a port lost: the caller tells the operator why
    // (kLinkPortCannotOpen), and the program goes on without it.
    if (!opened.ok) lastPortError_ = opened.error;
    return port_.isOpen() ? 0 : -1;
}

void TComPortClass::closePort() {
    port_.close();
}

int TComPortClass::openSelectedPort() {
    if (port_.isOpen()) return kLinkOk;
    if (!portSelected_) return kLinkPortNotOpen;
    if (openPort() == 0) return kLinkOk;
    portSelected_ = false;
    return kLinkPortCannotOpen;
}

PortHeldForCommand::PortHeldForCommand(TComPortClass& link)
    : link_(link), wasOpen_(link.isPortOpen()) {}

PortHeldForCommand::~PortHeldForCommand() {
    if (!wasOpen_) link_.closePort();
}

std::vector<SerialPortEntry> TComPortClass::listSerialPorts() const {
    if (!portLister_) return {};
    return portLister_();
}

void TComPortClass::reportPortLost() {
    ui_.show({"COM-порт отключен. Проверьте оборудование, перезапустите программу.", "Ошибка",
              MsgIcon::Error, MsgButtons::Ok, MsgAnswer::Ok});
    if (closeRequest_) closeRequest_();
}

}  // namespace dun7
