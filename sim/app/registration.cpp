#include "sim/app/registration.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

bool isStaleLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.c_str(), &info) != 0;
}

// Links left by a device that was killed point at pseudo-terminals that are gone.
void removeStaleLinks(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        if (isStaleLink(path)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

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

bool tryLink(const std::string& target, const std::string& path) {
    if (::symlink(target.c_str(), path.c_str()) == 0) return true;
    if (errno == EEXIST && isStaleLink(path) && ::unlink(path.c_str()) == 0) {
        return ::symlink(target.c_str(), path.c_str()) == 0;
    }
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
    removeStaleLinks(folder);

    if (!name.empty()) {
        const std::string path = folder + "/" + name;
        if (!tryLink(target, path)) {
            if (errno == EEXIST) return path + " is taken by another device";
            return systemError(path);
        }
        return Registration(path, target);
    }
    const std::string base = folder + "/dun7sim-" + std::to_string(address);
    for (int suffix = 1; suffix <= 1000; ++suffix) {
        const std::string path = suffix == 1 ? base : base + "-" + std::to_string(suffix);
        if (tryLink(target, path)) return Registration(path, target);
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
    // Only our own link: a later device may have taken the name over after a stale link.
    if (!linkPath_.empty() && linkTarget(linkPath_) == target_) ::unlink(linkPath_.c_str());
}

}  // namespace dun7::sim
