#include "platform/serial_port_list.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#if defined(__unix__)
#include <signal.h>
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

std::vector<std::string> virtualDevices(const PortListSources& sources) {
    std::vector<std::string> ports;
    std::error_code error;
    // Devices come and go while we look: a failed step ends the walk instead of throwing.
    for (fs::directory_iterator entry(sources.registrationFolder, error);
         entry != fs::directory_iterator(); entry.increment(error)) {
        if (isLiveRegistration(entry->path().string())) ports.push_back(entry->path().string());
    }
    return ports;
}

#if defined(__unix__)

std::optional<long> recordedOwner(const std::string& linkPath) {
    std::ifstream file(linkPath + ".pid");
    long pid = 0;
    if (!(file >> pid) || pid <= 0) return std::nullopt;
    return pid;
}

bool processExists(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Whether the process has `terminal` open, from its descriptor table; nothing when the system
// does not show it to us.
std::optional<bool> holdsOpen(long pid, const fs::path& terminal) {
    std::error_code error;
    fs::directory_iterator descriptors(fs::path("/proc") / std::to_string(pid) / "fd", error);
    if (error) {
        if (fs::exists(fs::path("/proc") / std::to_string(pid), error)) return std::nullopt;
        return fs::exists("/proc/self/fd", error) ? std::optional(false) : std::nullopt;
    }
    // A process that ends meanwhile takes its table with it: a failed step ends the walk.
    for (; descriptors != fs::directory_iterator(); descriptors.increment(error)) {
        std::error_code unreadable;
        if (fs::read_symlink(descriptors->path(), unreadable) == terminal) return true;
    }
    return false;
}

#endif

}  // namespace

bool isLiveRegistration(const std::string& linkPath) {
    std::error_code error;
    const fs::path link(linkPath);
    if (!fs::is_symlink(fs::symlink_status(link, error))) return false;
    if (!fs::is_character_file(fs::status(link, error)) || error) return false;
#if defined(__unix__)
    // Terminal numbers are handed out again at once: the link of a killed device soon points at
    // somebody else's terminal, so only its owner tells a live registration from a dead one.
    const fs::path terminal = fs::canonical(link, error);
    if (error) return false;
    const std::optional<long> owner = recordedOwner(linkPath);
    if (!owner) return false;
    return holdsOpen(*owner, terminal).value_or(processExists(*owner));
#else
    return true;
#endif
}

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
