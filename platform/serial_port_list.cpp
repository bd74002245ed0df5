#include "platform/serial_port_list.h"

#include <QCollator>
#include <QLocale>
#include <QSerialPortInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#if defined(__unix__)
#include <signal.h>
#include <unistd.h>
#endif

namespace dun7 {

namespace fs = std::filesystem;

namespace {

// Names carry numbers of any length; a collator in numeric mode orders them by value. The C
// locale's collator compares code points only, so a fixed language keeps the order the same on
// every desktop.
const QCollator& nameCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

// "FT232R USB UART (A10K3XYZ)": what the system calls the adapter, and its serial number, which
// tells two adapters of one make apart.
std::string adapterText(const SystemPort& port) {
    std::string text = port.description.empty() ? port.manufacturer : port.description;
    if (!port.serialNumber.empty()) {
        if (!text.empty()) text += ' ';
        text += '(' + port.serialNumber + ')';
    }
    return text;
}

SerialPortEntry entryOf(const SystemPort& port) {
    const std::string adapter = adapterText(port);
    return {port.path, adapter.empty() ? port.path : port.path + " — " + adapter};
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
    const int order = nameCollator().compare(QString::fromStdString(a), QString::fromStdString(b));
    // Names equal by value ("ttyS01" and "ttyS1") still get a fixed order.
    return order != 0 ? order < 0 : a < b;
}

std::vector<SerialPortEntry> portEntries(std::vector<SystemPort> devices,
                                         std::vector<std::string> virtualPorts) {
    std::erase_if(devices, [](const SystemPort& port) { return !port.realDevice; });
    std::sort(devices.begin(), devices.end(),
              [](const SystemPort& a, const SystemPort& b) { return naturalLess(a.path, b.path); });
    std::sort(virtualPorts.begin(), virtualPorts.end(), naturalLess);
    std::vector<SerialPortEntry> entries;
    entries.reserve(devices.size() + virtualPorts.size());
    for (const SystemPort& port : devices) entries.push_back(entryOf(port));
    for (const std::string& path : virtualPorts) entries.push_back({path, path});
    return entries;
}

std::vector<std::string> virtualPortsIn(const std::string& registrationFolder) {
    std::vector<std::string> ports;
    std::error_code error;
    // Devices come and go while we look: a failed step ends the walk instead of throwing.
    for (fs::directory_iterator entry(registrationFolder, error); entry != fs::directory_iterator();
         entry.increment(error)) {
        if (isLiveRegistration(entry->path().string())) ports.push_back(entry->path().string());
    }
    return ports;
}

std::vector<SystemPort> systemPorts() {
    std::vector<SystemPort> ports;
    // Qt leaves out the on-board UART slots the kernel keeps without a chip behind them.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.push_back({info.systemLocation().toStdString(), info.description().toStdString(),
                         info.manufacturer().toStdString(), info.serialNumber().toStdString(),
                         !info.isNull()});
    }
    return ports;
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

std::vector<SerialPortEntry> listSerialPorts() {
    return portEntries(systemPorts(), virtualPortsIn(virtualDeviceFolder()));
}

}  // namespace dun7
