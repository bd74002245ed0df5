#include "platform/port_lock.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace dun7 {

namespace {

namespace fs = std::filesystem;

#if defined(__unix__)
std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return trimmed(line);
}

bool isRunning(std::int64_t pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The name the system knows a process by; empty once it is gone.
std::string processName(std::int64_t pid) {
    return firstLine(fs::path("/proc") / std::to_string(pid) / "comm");
}

// The lock's name as the serial port layer makes it: the device path without "/dev/", every
// '/' a '_' ("/dev/pts/4" -> "LCK..pts_4", "/dev/ttyUSB0" -> "LCK..ttyUSB0").
std::string lockFileName(const std::string& devicePath) {
    std::string name = devicePath.starts_with("/dev/") ? devicePath.substr(5) : devicePath;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return "LCK.." + name;
}

// Where lock files are looked for, in the serial port layer's order; the first that holds one
// is the lock.
std::vector<fs::path> lockFolders() {
    std::vector<fs::path> folders = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                     "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                     "/var/lock/lockdev", "/run/lock"};
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (!error) folders.push_back(temp);
    return folders;
}
#endif

}  // namespace

std::string realDevicePath(const std::string& portName) {
#if defined(__unix__)
    if (portName.empty() || portName.front() != '/') return portName;
    char* resolved = ::realpath(portName.c_str(), nullptr);
    if (!resolved) return portName;
    std::string path(resolved);
    std::free(resolved);
    return path;
#else
    return portName;
#endif
}

std::optional<PortHolder> lockHolder([[maybe_unused]] const std::string& devicePath) {
#if defined(__unix__)
    const std::string name = lockFileName(devicePath);
    for (const fs::path& folder : lockFolders()) {
        std::ifstream in(folder / name);
        if (!in) continue;
        // "PID\nprogram\nhost" from the serial port layer; a bare PID, padded or not, from
        // the older tools.
        std::string pidLine;
        std::string programLine;
        std::getline(in, pidLine);
        std::getline(in, programLine);
        std::int64_t pid = 0;
        try {
            pid = std::stoll(trimmed(pidLine));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (!isRunning(pid)) return std::nullopt;
        std::string program = processName(pid);
        // A lock that names its program, and a process of that number running another one:
        // the holder died and its number went to someone else. (The system keeps 15
        // characters of a process's name.)
        const std::string named = trimmed(programLine);
        if (!named.empty() && !program.empty() && !named.starts_with(program) &&
            !program.starts_with(named)) {
            return std::nullopt;
        }
        if (program.empty()) program = named;
        return PortHolder{program, pid};
    }
#endif
    return std::nullopt;
}

std::optional<PortHolder> processHolding([[maybe_unused]] const std::string& devicePath) {
#if defined(__linux__)
    std::error_code error;
    for (fs::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        const std::string pidText = process->path().filename().string();
        if (pidText.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        for (fs::directory_iterator fd(process->path() / "fd", fdError), fdEnd;
             !fdError && fd != fdEnd; fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) != devicePath || linkError) continue;
            const std::int64_t pid = std::stoll(pidText);
            return PortHolder{processName(pid), pid};
        }
    }
#endif
    return std::nullopt;
}

bool terminalIsExclusive([[maybe_unused]] const std::string& devicePath) {
#if defined(__unix__) && defined(TIOCGEXCL)
    // Non-blocking, so that a modem line without carrier does not hold the probe up.
    const int handle = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return errno == EBUSY;
    int exclusive = 0;
    const bool known = ::ioctl(handle, TIOCGEXCL, &exclusive) == 0;
    ::close(handle);
    return known && exclusive != 0;
#else
    return false;
#endif
}

bool makeTerminalExclusive([[maybe_unused]] int handle) {
#if defined(__unix__) && defined(TIOCEXCL)
    if (::ioctl(handle, TIOCEXCL) != 0) return errno == ENOTTY || errno == EINVAL;
#if defined(TIOCGEXCL)
    int exclusive = 0;
    if (::ioctl(handle, TIOCGEXCL, &exclusive) == 0) return exclusive != 0;
#endif
#endif
    return true;
}

void releaseTerminal([[maybe_unused]] int handle) {
#if defined(__unix__) && defined(TIOCNXCL)
    ::ioctl(handle, TIOCNXCL);
#endif
}

}  // namespace dun7
