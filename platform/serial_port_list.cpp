#include "platform/serial_port_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#if defined(__unix__)
#include <unistd.h>
#else
#include <QSerialPortInfo>
#endif

namespace dun7 {

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// On-board UARTs: the kernel creates ttyS entries for every possible port, and those with no
// chip behind them have the type 0 (unknown). Only a UART that reports a type is real.
bool isRealUart(const fs::path& classEntry) {
    std::ifstream typeFile(classEntry / "type");
    int type = 0;
    return typeFile >> type && type != 0;
}

bool isSerialDevice(const std::string& name, const fs::path& classEntry) {
    if (startsWith(name, "ttyUSB") || startsWith(name, "ttyACM")) return true;
    if (startsWith(name, "ttyS")) return isRealUart(classEntry);
    return false;
}

std::vector<std::string> serialDevices(const PortListSources& sources) {
    std::vector<std::string> ports;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sources.ttyClassFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!isSerialDevice(name, entry.path())) continue;
        const fs::path node = fs::path(sources.deviceFolder) / name;
        if (fs::exists(node, error)) ports.push_back(node.string());
    }
    return ports;
}

// A link counts while its pseudo-terminal exists; a killed device leaves a dangling one.
std::vector<std::string> virtualDevices(const PortListSources& sources) {
    std::vector<std::string> ports;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sources.registrationFolder, error)) {
        if (!entry.is_symlink(error)) continue;
        const fs::file_status target = fs::status(entry.path(), error);
        if (error || !fs::is_character_file(target)) continue;
        ports.push_back(entry.path().string());
    }
    return ports;
}

}  // namespace

bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (digitA && digitB) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
            // Compare by value without converting: strip leading zeros, then length, then digits.
            std::size_t startA = i;
            std::size_t startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            const std::string numberA = a.substr(startA, endA - startA);
            const std::string numberB = b.substr(startB, endB - startB);
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;  // equal by value ("ttyS01" and "ttyS1"): still a fixed order
}

std::vector<std::string> listSerialPortsIn(const PortListSources& sources) {
    std::vector<std::string> devices = serialDevices(sources);
    std::vector<std::string> virtuals = virtualDevices(sources);
    std::sort(devices.begin(), devices.end(), naturalLess);
    std::sort(virtuals.begin(), virtuals.end(), naturalLess);
    devices.insert(devices.end(), virtuals.begin(), virtuals.end());
    return devices;
}

std::string virtualDeviceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/dun7sim";
#if defined(__unix__)
    return "/tmp/dun7sim-" + std::to_string(::getuid());
#else
    return (fs::temp_directory_path() / "dun7sim").string();
#endif
}

std::vector<std::string> listSerialPorts() {
#if defined(__linux__)
    return listSerialPortsIn({"/sys/class/tty", "/dev", virtualDeviceFolder()});
#elif defined(__unix__)
    return listSerialPortsIn({"", "", virtualDeviceFolder()});
#else
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.push_back(info.portName().toStdString());
    }
    std::sort(ports.begin(), ports.end(), naturalLess);
    return ports;
#endif
}

}  // namespace dun7
