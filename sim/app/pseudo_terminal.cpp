/*
 * Opens a raw pseudo-terminal pair and keeps both descriptors open for the object's lifetime.
 * open() creates the master, opens the slave, sets the slave to raw at 9600 baud, and makes the
 * master non-blocking. The move constructor sets the source's descriptors to -1, so only one
 * destructor closes them. allowNewClients clears a client's exclusive mode once no other process
 * holds the slave, checking at most every 500 ms via nextClientCheck_. characterFormat reports the
 * framing the client last set.
 */
#include "sim/app/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace dun7::sim {

namespace {

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::variant<PseudoTerminal, std::string> PseudoTerminal::open() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // errno still holds posix_openpt's cause here, so systemError reports it directly.
    if (master < 0) return systemError("posix_openpt");
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        // The text is built before close, which could otherwise overwrite errno.
        std::string error = systemError("pseudo-terminal setup");
        ::close(master);
        return error;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        // Again, errno is read before close runs.
        std::string error = systemError(name);
        ::close(master);
        return error;
    }
    termios settings{};
    // If the attributes cannot be read, the slave keeps its defaults and the rate is left unset.
    if (::tcgetattr(slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::cfsetspeed(&settings, B9600);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return PseudoTerminal(master, slave, name);
}

PseudoTerminal::PseudoTerminal(int master, int slave, std::string slavePath)
    : master_(master), slave_(slave), slavePath_(std::move(slavePath)) {}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slavePath_(std::move(other.slavePath_)) {}

PseudoTerminal::~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

void PseudoTerminal::allowNewClients() const {
    int exclusive = 0;
#if defined(TIOCGEXCL)
    // A failed query leaves the mode untouched.
    if (::ioctl(slave_, TIOCGEXCL, &exclusive) != 0) return;
#else
    // Without a way to read the mode, it is assumed exclusive, and the process scan decides.
    exclusive = 1;
#endif
    if (exclusive == 0) return;
    const auto now = std::chrono::steady_clock::now();
    // Between checks the call returns at once, even while a client holds exclusive mode.
    if (now < nextClientCheck_) return;
    nextClientCheck_ = now + std::chrono::milliseconds(500);
    if (!clientHoldsSlave()) ::ioctl(slave_, TIOCNXCL);
}

bool PseudoTerminal::clientHoldsSlave() const {
    namespace fs = std::filesystem;
    const std::string self = std::to_string(::getpid());
    std::error_code error;
    // A /proc that cannot be listed ends the scan with false, so exclusive mode is then cleared.
    for (fs::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        const std::string pid = process->path().filename().string();
        // Our own pid is skipped so our slave descriptor does not count, and non-numeric entries
        // such as "self" are skipped too.
        if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        // Processes whose fd folder cannot be read, such as those of other users, are passed over.
        for (fs::directory_iterator fd(process->path() / "fd", fdError), fdEnd;
             !fdError && fd != fdEnd; fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) == slavePath_ && !linkError) return true;
        }
    }
    return false;
}

CharacterFormat PseudoTerminal::characterFormat(int baudOverride) const {
    CharacterFormat format;
    termios settings{};
    if (::tcgetattr(slave_, &settings) == 0) {
        // Parity and stop bits change only when tcgetattr succeeds; otherwise the defaults stay:
        // no parity and 2 stop bits.
        format.parity = (settings.c_cflag & PARENB) != 0;
        format.stopBits = (settings.c_cflag & CSTOPB) ? 2 : 1;
    }
    // A positive override wins; otherwise the terminal's numeric rate is used, and when that is 0
    // (unknown) the default 9600 stays.
    if (baudOverride > 0) {
        format.baud = baudOverride;
    } else if (const int baud = terminalBaudRate(slave_); baud > 0) {
        format.baud = baud;
    }
    return format;
}

}  // namespace dun7::sim
