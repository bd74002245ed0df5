// One terminal, one owner: whatever name a program gives the port (the terminal's own path, a
// link to it, dun7sim's registration), a second opener is refused and told who has it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/port_lock.h"
#include "platform/qt_serial_port.h"
#include "process_run.h"
#include "sim_process.h"
#include "temp_dir.h"

namespace dun7 {
namespace {

namespace fs = std::filesystem;
using test::SimProcess;

std::string ownProgramName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The three names of one dun7sim terminal.
struct Spellings {
    std::string registration;  // dun7sim's link in its runtime folder
    std::string terminal;      // /dev/pts/N
    std::string userLink;      // the operator's own link
};

Spellings spellingsOf(const SimProcess& sim, const test::TempDir& dir) {
    Spellings names{sim.portPath(), fs::canonical(sim.portPath()).string(),
                    (dir / "my-line").string()};
    fs::create_symlink(names.terminal, names.userLink);
    return names;
}

LineSettings line(const std::string& port) {
    return {port, 9600, Parity::None, 2};
}

bool exclusiveFlag(const std::string& terminal) {
    const int handle = ::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    int exclusive = -1;
    if (handle >= 0) {
        ::ioctl(handle, TIOCGEXCL, &exclusive);
        ::close(handle);
    }
    return exclusive == 1;
}

TEST(PortLock, EverySpellingOfATerminalMeetsTheOneOwner) {
    SimProcess sim({"--name", "lock-spellings"});
    ASSERT_FALSE(sim.portPath().empty());
    test::TempDir dir;
    const Spellings names = spellingsOf(sim, dir);
    ASSERT_TRUE(names.terminal.starts_with("/dev/")) << names.terminal;
    EXPECT_EQ(realDevicePath(names.userLink), names.terminal);
    EXPECT_EQ(realDevicePath(names.registration), names.terminal);

    const std::pair<std::string, std::string> pairs[] = {{names.terminal, names.userLink},
                                                         {names.registration, names.terminal},
                                                         {names.userLink, names.registration}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " then " + second);
        QtSerialPortAdapter owner;
        ASSERT_TRUE(owner.open(line(first)).ok);
        EXPECT_TRUE(exclusiveFlag(names.terminal)) << "the open terminal is ours alone";

        QtSerialPortAdapter latecomer;
        const PortStatus refused = latecomer.open(line(second));
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(latecomer.isOpen());
        EXPECT_EQ(refused.fault, PortFault::InUse) << refused.error;
        ASSERT_TRUE(refused.holder.has_value());
        EXPECT_EQ(refused.holder->pid, ::getpid());
        EXPECT_EQ(refused.holder->program, ownProgramName());

        // Given back on close: the flag as well, which on a pseudo-terminal would outlive us.
        owner.close();
        EXPECT_FALSE(exclusiveFlag(names.terminal));
        EXPECT_TRUE(latecomer.open(line(second)).ok);
    }
}

// A lock another kind of program left: a bare process number, padded, in the lock folder. The
// holder is named while that process runs.
TEST(PortLock, AnotherProgramsLockFileNamesItsProcess) {
    const fs::path folder = "/var/lock";
    if (::access(folder.c_str(), W_OK) != 0) GTEST_SKIP() << "the lock folder is not ours";
    SimProcess sim({"--name", "lock-foreign"});
    ASSERT_FALSE(sim.portPath().empty());
    const std::string terminal = fs::canonical(sim.portPath()).string();
    const fs::path lock = folder / ("LCK.." + terminal.substr(5).replace(3, 1, "_"));

    const pid_t holder = ::fork();
    if (holder == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(holder, 0);
    // Named by what it runs, once it runs it.
    const fs::path comm = fs::path("/proc") / std::to_string(holder) / "comm";
    for (int wait = 0; wait < 200; ++wait) {
        std::string name;
        std::getline(std::ifstream(comm), name);
        if (name == "sleep") break;
        ::usleep(10000);
    }
    std::ofstream(lock) << "      " << holder << '\n';

    QtSerialPortAdapter port;
    const PortStatus refused = port.open(line(sim.portPath()));
    fs::remove(lock);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.fault, PortFault::InUse) << refused.error;
    ASSERT_TRUE(refused.holder.has_value());
    EXPECT_EQ(refused.holder->pid, holder);
    EXPECT_EQ(refused.holder->program, "sleep");
}

#if defined(DUN7CTL_PATH)
// dun7ctl names the program that has the line, by whatever name it was given, and ends with
// the link's exit code.
TEST(PortLock, Dun7ctlTellsWhoHasThePort) {
    SimProcess sim({"--name", "lock-ctl"});
    ASSERT_FALSE(sim.portPath().empty());
    const std::string terminal = fs::canonical(sim.portPath()).string();
    QtSerialPortAdapter owner;
    ASSERT_TRUE(owner.open(line(sim.portPath())).ok);

    const test::ProcessRun run =
        test::runProcess(QStringLiteral(DUN7CTL_PATH),
                         {"identify", "--port", QString::fromStdString(terminal), "--device", "1"});

    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "dun7ctl: " + terminal +
                           ": невозможно открыть последовательный порт: порт " + terminal +
                           " занят программой " + ownProgramName() + " (процесс " +
                           std::to_string(::getpid()) + "); закройте её и повторите\n");
}
#endif

}  // namespace
}  // namespace dun7
