#include "platform/files/durable_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

namespace dun7 {
namespace {

namespace fs = std::filesystem;

enum class Access { Reading, Writing };

// The words the operator reads after "Файл не удается создать" or "Файл не удается открыть".
// A missing name means the file when reading, and its folder when writing: a missing target is
// no fault, it is simply made.
FileOutcome faultOf(int error, Access access) {
    switch (error) {
        case ENOENT:
            return {FileFault::Missing,
                    access == Access::Reading ? "файл не существует" : "папка не существует"};
        case ENOTDIR:
            return {FileFault::Missing, "часть пути не является папкой"};
        case EISDIR:
            return {FileFault::Folder, "это папка, а не файл"};
        case EACCES:
        case EPERM:
            return {FileFault::NoPermission, "нет прав доступа"};
        case EROFS:
            return {FileFault::ReadOnly, "файловая система только для чтения"};
        case ENOSPC:
        case EDQUOT:
            return {FileFault::NoSpace, "нет места на диске"};
        case ENAMETOOLONG:
            return {FileFault::NameTooLong, "слишком длинное имя файла"};
        default:
            return {FileFault::Other, std::generic_category().message(error)};
    }
}

FileOutcome notRegular() {
    return {FileFault::NotRegular, "это не обычный файл"};
}

template <class Call>
auto retryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and says whether the system accepted the file: some file systems report a
    // failed write only here.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// ---- The temporary file's name and the signals that must not leave it behind --------------

// One named temporary file at a time in the process: the signal handler knows one name.
std::mutex namedMutex;
// The folder descriptor and the name in it that a signal removes; -1 when nothing is named.
// Plain memory the handler only reads; the name is written before the descriptor is set.
volatile std::sig_atomic_t namedFolder = -1;
std::array<char, 32> namedFile{};

constexpr std::array<int, 3> kCleanedSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporaryAndEnd(int signal) {
    const int savedErrno = errno;
    const int folder = namedFolder;
    if (folder >= 0) ::unlinkat(folder, namedFile.data(), 0);
    // The process ends as the signal would have ended it without us: the default action,
    // delivered as soon as this handler returns.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

std::atomic<durable_file_seam::NamedHook> beforeRenameHook{nullptr};
std::atomic<bool> unnamedRefused{false};

// A short name of our own, whatever the length of the target's: a fixed prefix and eight
// random letters and digits.
std::string randomTemporaryName() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string name = ".dun7-";
    for (int k = 0; k < 8; ++k) name += kAlphabet[pick(generator)];
    return name + ".tmp";
}

// While it lives, a SIGINT, SIGTERM or SIGHUP removes the named temporary file before the
// process ends. Signals the process handles itself or ignores are left alone: a handler of its
// own lets the save finish (the file is then renamed), an ignored signal ends nothing.
class TemporaryName {
public:
    explicit TemporaryName(int folder) : lock_(namedMutex), folder_(folder) {
        for (std::size_t k = 0; k < kCleanedSignals.size(); ++k) {
            struct sigaction current {};
            if (::sigaction(kCleanedSignals[k], nullptr, &current) != 0) continue;
            if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction ours {};
            ours.sa_handler = removeTemporaryAndEnd;
            sigemptyset(&ours.sa_mask);
            for (int other : kCleanedSignals) sigaddset(&ours.sa_mask, other);
            ours.sa_flags = SA_RESTART;
            installed_[k] = ::sigaction(kCleanedSignals[k], &ours, &previous_[k]) == 0;
        }
    }
    ~TemporaryName() {
        disarm();
        for (std::size_t k = 0; k < kCleanedSignals.size(); ++k) {
            if (installed_[k]) ::sigaction(kCleanedSignals[k], &previous_[k], nullptr);
        }
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // Picks a new name and arms the handlers with it before the file can exist under it.
    const char* renew() {
        disarm();
        const std::string name = randomTemporaryName();
        std::memcpy(namedFile.data(), name.c_str(), name.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        namedFolder = folder_;
        return namedFile.data();
    }
    const char* name() const { return namedFile.data(); }
    // The name is gone (renamed or removed): a signal now has nothing to remove.
    void disarm() {
        namedFolder = -1;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    void remove() {
        ::unlinkat(folder_, namedFile.data(), 0);
        disarm();
    }

private:
    std::lock_guard<std::mutex> lock_;
    int folder_;
    std::array<struct sigaction, kCleanedSignals.size()> previous_{};
    std::array<bool, kCleanedSignals.size()> installed_{};
};

// ---- Writing ---------------------------------------------------------------------------------

// Writes everything, gives the file the replaced file's permissions and flushes it to the disk.
int fillAndFlush(int fd, std::span<const std::uint8_t> bytes, std::optional<mode_t> mode) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            retryInterrupted([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
        if (written < 0) return errno;
        if (written == 0) return EIO;
        done += static_cast<std::size_t>(written);
    }
    // A file system without permissions (a FAT memory stick) refuses; the file is still good.
    if (mode) ::fchmod(fd, *mode);
    if (retryInterrupted([&] { return ::fsync(fd); }) != 0 && errno != EINVAL && errno != ENOSYS)
        return errno;
    return 0;
}

// The named temporary file takes the target's place; then the folder is flushed, so that after
// a power cut the folder names the new file, not an empty or missing one.
FileOutcome renameOver(int folder, TemporaryName& temporary, Descriptor& file,
                       const std::string& target) {
    if (const int error = file.close(); error != 0) {
        temporary.remove();
        return faultOf(error, Access::Writing);
    }
    if (const durable_file_seam::NamedHook hook = beforeRenameHook.load()) hook(temporary.name());
    if (::renameat(folder, temporary.name(), folder, target.c_str()) != 0) {
        const int error = errno;
        temporary.remove();
        return faultOf(error, Access::Writing);
    }
    temporary.disarm();
    // The file is replaced whatever the folder's flush says; a file system that cannot flush a
    // folder keeps it as well as it can.
    retryInterrupted([&] { return ::fsync(folder); });
    return {};
}

// Written unnamed and named only when complete: an interruption before the name exists leaves
// nothing. Nothing when the file system cannot do it; the named way is then taken.
std::optional<FileOutcome> replaceThroughUnnamed(int folder, const std::string& target,
                                                 std::span<const std::uint8_t> bytes,
                                                 std::optional<mode_t> mode) {
    if (unnamedRefused.load()) return std::nullopt;
#ifdef O_TMPFILE
    Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        return faultOf(errno, Access::Writing);
    }
    if (const int error = fillAndFlush(file.get(), bytes, mode); error != 0)
        return faultOf(error, Access::Writing);

    TemporaryName temporary(folder);
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const char* name = temporary.renew();
        int linked = ::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            linked = ::linkat(file.get(), "", folder, name, AT_EMPTY_PATH);
        if (linked == 0) return renameOver(folder, temporary, file, target);
        if (errno != EEXIST) break;
    }
    // Without /proc and without the privilege to name a descriptor directly, the file cannot
    // be given a name; the named way writes it again.
    temporary.disarm();
#else
    (void)folder, (void)target, (void)bytes, (void)mode;
#endif
    return std::nullopt;
}

FileOutcome replaceThroughNamed(int folder, const std::string& target,
                                std::span<const std::uint8_t> bytes, std::optional<mode_t> mode) {
    TemporaryName temporary(folder);
    Descriptor file;
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        const char* name = temporary.renew();
        file.reset(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.valid() && errno != EEXIST) {
            const int error = errno;
            temporary.disarm();
            return faultOf(error, Access::Writing);
        }
    }
    if (!file.valid()) {
        temporary.disarm();
        return faultOf(EEXIST, Access::Writing);
    }
    if (const int error = fillAndFlush(file.get(), bytes, mode); error != 0) {
        file.reset();
        temporary.remove();
        return faultOf(error, Access::Writing);
    }
    return renameOver(folder, temporary, file, target);
}

// 0 when this process may write the existing file, else the system's reason.
int writeProbe(const fs::path& existing) {
    const int fd =
        ::open(existing.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

}  // namespace

bool processMayWrite(const fs::path& existing) {
    return writeProbe(existing) == 0;
}

FileOutcome replaceFileContents(const fs::path& requested, std::span<const std::uint8_t> bytes,
                                WritePermission mayWrite) {
    fs::path target = requested;
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        std::error_code ec;
        target = fs::weakly_canonical(target, ec);
        if (ec) return faultOf(ec.value(), Access::Writing);
    }

    std::optional<mode_t> mode;
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return faultOf(EISDIR, Access::Writing);
        if (!S_ISREG(status.st_mode)) return notRegular();
        mode = status.st_mode & 07777;
        const int refusal = mayWrite == processMayWrite ? writeProbe(target)
                            : mayWrite(target)          ? 0
                                                        : EACCES;
        if (refusal != 0) return faultOf(refusal, Access::Writing);
    } else if (errno != ENOENT) {
        return faultOf(errno, Access::Writing);
    }

    const std::string name = target.filename().string();
    if (name.empty()) return faultOf(EISDIR, Access::Writing);
    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return faultOf(errno, Access::Writing);

    if (std::optional<FileOutcome> unnamed =
            replaceThroughUnnamed(folder.get(), name, bytes, mode)) {
        return std::move(*unnamed);
    }
    return replaceThroughNamed(folder.get(), name, bytes, mode);
}

FileStart readFileStart(const fs::path& path, std::size_t maxBytes) {
    FileStart start;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        start.outcome = faultOf(errno, Access::Reading);
        return start;
    }
    if (S_ISDIR(status.st_mode)) {
        start.outcome = faultOf(EISDIR, Access::Reading);
        return start;
    }
    if (!S_ISREG(status.st_mode)) {
        start.outcome = notRegular();
        return start;
    }
    // Not blocking and no controlling terminal: should the name have become something else
    // since the look above, opening it must not wait or take over a terminal.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) {
        start.outcome = faultOf(errno, Access::Reading);
        return start;
    }
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        start.outcome = notRegular();
        return start;
    }
    start.bytes.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const ssize_t got = retryInterrupted(
            [&] { return ::read(file.get(), start.bytes.data() + done, maxBytes - done); });
        if (got < 0) {
            start.outcome = faultOf(errno, Access::Reading);
            start.bytes.clear();
            return start;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    start.bytes.resize(done);
    return start;
}

namespace durable_file_seam {

void setBeforeRename(NamedHook hook) {
    beforeRenameHook.store(hook);
}

void setUnnamedRefused(bool refused) {
    unnamedRefused.store(refused);
}

}  // namespace durable_file_seam

}  // namespace dun7
