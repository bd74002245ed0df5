// Why a port refused to open: the platform tells a user without the rights (and the group that
// has them) from a missing device and from a port another program holds.
#include "platform/port_open_failure.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/qt_serial_port.h"

namespace dun7 {
namespace {

constexpr uid_t kUnprivileged = 65534;  // the system's "nobody"
constexpr int kCouldNotDropPrivileges = 99;

// Qt's error and the file's access -> what the link is told. Qt says "permission" both for a
// file this user may not open and for a lock another program holds.
TEST(PortOpenFailure, TheDeviceFileTellsTheFaultApart) {
    struct Case {
        QSerialPort::SerialPortError error;
        DeviceAccess access;
        PortFault fault;
        std::string group;
    };
    const Case cases[] = {
        {QSerialPort::PermissionError,
         {true, false, "dialout"},
         PortFault::AccessDenied,
         "dialout"},
        {QSerialPort::OpenError, {true, false, "uucp"}, PortFault::AccessDenied, "uucp"},
        {QSerialPort::PermissionError, {true, true, "dialout"}, PortFault::InUse, ""},
        {QSerialPort::DeviceNotFoundError, {false, false, ""}, PortFault::NoSuchDevice, ""},
        {QSerialPort::PermissionError, {false, false, ""}, PortFault::NoSuchDevice, ""},
        {QSerialPort::ResourceError, {true, true, "dialout"}, PortFault::Other, ""},
    };
    for (const Case& c : cases) {
        const PortStatus status = openFailure(c.error, "system text", c.access);
        EXPECT_FALSE(status.ok);
        EXPECT_EQ(status.error, "system text");
        EXPECT_EQ(status.fault, c.fault) << "Qt error " << c.error;
        EXPECT_EQ(status.deviceGroup, c.group) << "Qt error " << c.error;
    }
}

// A pseudo-terminal slave as a serial device: its path, its group's name, and the master that
// keeps it there.
struct Terminal {
    int master = -1;
    std::string path;
    std::string group;

    Terminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        path = ::ptsname(master);
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return;
        const struct group* owner = ::getgrgid(status.st_gid);
        group = owner ? owner->gr_name : std::to_string(status.st_gid);
    }
    ~Terminal() {
        if (master >= 0) ::close(master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
};

// Opens `path` through the machine's adapter, as an unprivileged user when run as root
// (permission bits do not bind root): 0 when the open failed as a refused access naming
// `group`, else a code that says what came instead.
int openAsUnprivileged(const std::string& path, const std::string& group) {
    const auto attempt = [&] {
        QtSerialPortAdapter port;
        const PortStatus status = port.open({path, 9600, Parity::None, 2});
        if (status.ok) return 1;
        if (status.fault != PortFault::AccessDenied) return 10 + static_cast<int>(status.fault);
        return status.deviceGroup == group ? 0 : 2;
    };
    if (::geteuid() != 0) return attempt();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 ||
            ::setuid(kUnprivileged) != 0) {
            ::_exit(kCouldNotDropPrivileges);
        }
        ::_exit(attempt());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return kCouldNotDropPrivileges;
    return WEXITSTATUS(status);
}

TEST(PortOpenFailure, ATerminalWithoutRightsNamesItsGroup) {
    Terminal terminal;
    ASSERT_FALSE(terminal.path.empty());
    ASSERT_EQ(::chmod(terminal.path.c_str(), 0), 0);
    const int result = openAsUnprivileged(terminal.path, terminal.group);
    if (result == kCouldNotDropPrivileges) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(result, 0) << "1: opened, 2: another group, 1x: fault x instead";

    const DeviceAccess access = deviceAccess(terminal.path);
    EXPECT_TRUE(access.exists);
    EXPECT_EQ(access.group, terminal.group);
}

TEST(PortOpenFailure, AMissingDeviceIsNoSuchDevice) {
    QtSerialPortAdapter port;
    const PortStatus status = port.open({"/nonexistent/ttyUSB9", 9600, Parity::None, 2});
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.fault, PortFault::NoSuchDevice);
    EXPECT_FALSE(deviceAccess("/nonexistent/ttyUSB9").exists);
}

}  // namespace
}  // namespace dun7
