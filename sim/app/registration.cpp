#include "sim/app/registration.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

namespace dun7::sim {

namespace {

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string linkTarget(const std::string& path) {
    char buffer[4096];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length < 0) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The registration's owner: NAME.pid beside the link NAME. The programmer's port list reads
// the same file and judges liveness by the same rule as isLive below.
const std::string kOwnerSuffix = ".pid";

std::string ownerFile(const std::string& linkPath) {
    return linkPath + kOwnerSuffix;
}

std::optional<pid_t> recordedOwner(const std::string& linkPath) {
    std::ifstream file(ownerFile(linkPath));
    long pid = 0;
    if (!(file >> pid) || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool processExists(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string canonicalPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Whether the process has `terminal` open, from its descriptor table; nothing when the system
// does not show it to us.
std::optional<bool> holdsOpen(pid_t pid, const std::string& terminal) {
    const std::string process = "/proc/" + std::to_string(pid);
    DIR* dir = ::opendir((process + "/fd").c_str());
    if (!dir) {
        struct stat info {};
        if (::stat(process.c_str(), &info) == 0) return std::nullopt;
        return ::stat("/proc/self/fd", &info) == 0 ? std::optional(false) : std::nullopt;
    }
    bool held = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        if (linkTarget(process + "/fd/" + entry->d_name) == terminal) {
            held = true;
            break;
        }
    }
    ::closedir(dir);
    return held;
}

// Terminal numbers are handed out again at once, so a link left by a killed device soon points
// at somebody else's terminal (often the next device's): only its owner, still holding that
// terminal, makes it live. A link without an owner is from no running dun7sim of this kind.
bool isLive(const std::string& linkPath) {
    struct stat info {};
    if (!isLink(linkPath) || ::stat(linkPath.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    const std::string terminal = canonicalPath(linkPath);
    if (terminal.empty()) return false;
    const std::optional<pid_t> owner = recordedOwner(linkPath);
    if (!owner) return false;
    return holdsOpen(*owner, terminal).value_or(processExists(*owner));
}

// Registrations of devices that were killed, and owner files whose link is gone (a device
// killed while it registered or unregistered).
void removeStaleRegistrations(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        if (isLink(path)) {
            if (!isLive(path)) {
                ::unlink(path.c_str());
                ::unlink(ownerFile(path).c_str());
            }
        } else if (endsWith(path, kOwnerSuffix)) {
            const std::string link = path.substr(0, path.size() - kOwnerSuffix.size());
            if (!isLink(link)) ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// Devices starting together take turns at clearing and claiming names, so none removes what
// another is in the middle of registering. The kernel drops the lock of a killed device.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

// The folder must be ours alone: in /tmp anybody could have prepared it to redirect our links.
std::string prepareFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return systemError(folder);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return systemError(folder);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 022) != 0) {
        return folder + ": not a private folder of this user";
    }
    return {};
}

// The owner file goes first: the port list never sees the link without it.
bool registerAt(const std::string& path, const std::string& target) {
    {
        std::ofstream owner(ownerFile(path), std::ios::trunc);
        owner << ::getpid() << '\n';
        if (!owner.flush()) return false;
    }
    if (::symlink(target.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(ownerFile(path).c_str());
    errno = error;
    return false;
}

}  // namespace

std::string registrationFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/dun7sim";
    return "/tmp/dun7sim-" + std::to_string(::getuid());
}

std::variant<Registration, std::string> Registration::create(const std::string& folder,
                                                             const std::string& name, int address,
                                                             const std::string& target) {
    if (std::string error = prepareFolder(folder); !error.empty()) return error;
    const FolderLock lock(folder);
    removeStaleRegistrations(folder);

    // What is left in the folder belongs to running devices.
    if (!name.empty()) {
        const std::string path = folder + "/" + name;
        if (isLink(path)) return path + " is taken by another device";
        if (!registerAt(path, target)) return systemError(path);
        return Registration(path, target);
    }
    const std::string base = folder + "/dun7sim-" + std::to_string(address);
    for (int suffix = 1; suffix <= 1000; ++suffix) {
        const std::string path = suffix == 1 ? base : base + "-" + std::to_string(suffix);
        if (isLink(path)) continue;
        if (registerAt(path, target)) return Registration(path, target);
        if (errno != EEXIST) return systemError(path);
    }
    return base + ": no free name";
}

Registration::Registration(std::string linkPath, std::string target)
    : linkPath_(std::move(linkPath)), target_(std::move(target)) {}

Registration::Registration(Registration&& other) noexcept
    : linkPath_(std::move(other.linkPath_)), target_(std::move(other.target_)) {
    other.linkPath_.clear();
}

Registration::~Registration() {
    // Only our own: a later device may have taken the name over after a stale registration.
    if (linkPath_.empty() || linkTarget(linkPath_) != target_) return;
    if (recordedOwner(linkPath_) != ::getpid()) return;
    ::unlink(linkPath_.c_str());
    ::unlink(ownerFile(linkPath_).c_str());
}

}  // namespace dun7::sim
