#include "platform/serial_port_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim_process.h"

namespace dun7 {
namespace {

namespace fs = std::filesystem;

class PortListTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        base_ = root_.path().toStdString();
        sources_ = {base_ + "/sys/class/tty", base_ + "/dev", base_ + "/run/dun7sim"};
        fs::create_directories(sources_.ttyClassFolder);
        fs::create_directories(sources_.deviceFolder);
        fs::create_directories(sources_.registrationFolder);
    }
    // A tty the kernel knows; with a node in the device folder when `present`.
    void tty(const std::string& name, const char* uartType = nullptr, bool present = true) {
        fs::create_directories(fs::path(sources_.ttyClassFolder) / name);
        if (uartType) std::ofstream(fs::path(sources_.ttyClassFolder) / name / "type") << uartType;
        if (present) std::ofstream(fs::path(sources_.deviceFolder) / name);
    }
    void link(const std::string& name, const std::string& target) {
        fs::create_symlink(target, fs::path(sources_.registrationFolder) / name);
    }
    // A registration as dun7sim leaves it: the link, and the owner's process id beside it.
    void registration(const std::string& name, const std::string& target, qint64 owner) {
        link(name, target);
        std::ofstream(fs::path(sources_.registrationFolder) / (name + ".pid")) << owner << '\n';
    }
    std::vector<std::string> virtualPorts() {
        std::vector<std::string> ports = listSerialPortsIn(sources_);
        std::erase_if(ports, [this](const std::string& port) {
            return port.rfind(sources_.registrationFolder, 0) != 0;
        });
        return ports;
    }

    QTemporaryDir root_;
    std::string base_;
    PortListSources sources_;
};

TEST_F(PortListTree, ListsRealSerialDevicesThenLiveVirtualOnesInNaturalOrder) {
    tty("ttyUSB10");
    tty("ttyUSB2");
    tty("ttyACM0");
    tty("ttyS0", "4\n");
    tty("ttyS1", "0\n");             // a UART slot without a chip
    tty("ttyS2");                    // no type reported
    tty("ttyUSB3", nullptr, false);  // gone from the device folder
    tty("tty0");
    tty("console");
    // This process stands in for the devices: it holds their "terminal" open.
    const std::ifstream terminal("/dev/null");
    const qint64 self = QCoreApplication::applicationPid();
    registration("dun7sim-10", "/dev/null", self);
    registration("dun7sim-2", "/dev/null", self);
    registration("dun7sim-1", base_ + "/gone", self);
    std::ofstream(base_ + "/plain");
    registration("not-a-terminal", base_ + "/plain", self);
    std::ofstream(sources_.registrationFolder + "/stray-file");

    const std::string dev = sources_.deviceFolder + "/";
    const std::string run = sources_.registrationFolder + "/";
    EXPECT_EQ(listSerialPortsIn(sources_),
              (std::vector<std::string>{dev + "ttyACM0", dev + "ttyS0", dev + "ttyUSB2",
                                        dev + "ttyUSB10", run + "dun7sim-2", run + "dun7sim-10"}));
}

// Terminal numbers are reused at once: the links a killed device leaves soon point at a
// terminal that exists again, held by somebody else. Only a live owner holding it counts.
TEST_F(PortListTree, ListsARegistrationOnlyWhileItsOwnerHoldsTheTerminal) {
    const std::ifstream terminal("/dev/null");
    const qint64 self = QCoreApplication::applicationPid();
    constexpr qint64 kNoSuchProcess = 4194304;  // above the largest process id Linux gives out
    registration("live", "/dev/null", self);
    registration("owner-gone", "/dev/null", kNoSuchProcess);
    registration("owner-does-not-hold-it", "/dev/zero", self);
    link("no-owner-recorded", "/dev/null");
    EXPECT_EQ(virtualPorts(), std::vector<std::string>{sources_.registrationFolder + "/live"});
}

TEST_F(PortListTree, MissingFoldersGiveAnEmptyList) {
    EXPECT_TRUE(listSerialPortsIn({base_ + "/none", base_ + "/none", base_ + "/none"}).empty());
}

TEST(PortList, RunningDevicesAppearUnderUniqueNamesAndLeaveWhenStopped) {
    test::SimProcess first({"--address", "29"});
    test::SimProcess second({"--address", "29"});
    const std::string folder = virtualDeviceFolder();
    EXPECT_EQ(first.portPath(), folder + "/dun7sim-29");
    EXPECT_EQ(second.portPath(), folder + "/dun7sim-29-2");

    auto listed = [](const std::string& port) {
        const std::vector<std::string> ports = listSerialPorts();
        return std::find(ports.begin(), ports.end(), port) != ports.end();
    };
    EXPECT_TRUE(listed(first.portPath()));
    EXPECT_TRUE(listed(second.portPath()));

    second.stop();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(second.portPath())));
    EXPECT_FALSE(fs::exists(second.portPath() + ".pid"));
    EXPECT_FALSE(listed(second.portPath()));
    EXPECT_TRUE(listed(first.portPath()));
}

// A killed device cannot unregister. What it leaves is not listed, its name is free for the
// next device, and the next device clears it away, even when its terminal number has been given
// to a running device meanwhile.
TEST(PortList, KilledDevicesLeaveNothingTheListOrTheNextDeviceTakesForLive) {
    const std::string folder = virtualDeviceFolder();
    auto listed = [](const std::string& port) {
        const std::vector<std::string> ports = listSerialPorts();
        return std::find(ports.begin(), ports.end(), port) != ports.end();
    };

    test::SimProcess killed({"--address", "28"});
    ASSERT_FALSE(killed.portPath().empty());
    const qint64 killedPid = killed.pid();
    killed.kill();
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(killed.portPath())));
    EXPECT_FALSE(listed(killed.portPath()));

    test::SimProcess running({"--address", "28"});
    EXPECT_EQ(running.portPath(), folder + "/dun7sim-28");
    EXPECT_TRUE(listed(running.portPath()));
    std::string owner;
    std::getline(std::ifstream(running.portPath() + ".pid"), owner);
    EXPECT_EQ(owner, std::to_string(running.pid()));

    // As the dialog met it: a dead device's link on a terminal that is live again.
    const std::string dead = folder + "/dun7sim-5";
    fs::create_symlink(fs::read_symlink(running.portPath()), dead);
    std::ofstream(dead + ".pid") << killedPid << '\n';
    EXPECT_FALSE(listed(dead));

    test::SimProcess next({"--address", "27"});
    ASSERT_FALSE(next.portPath().empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dead)));
    EXPECT_FALSE(fs::exists(dead + ".pid"));
    EXPECT_TRUE(listed(running.portPath()));
    EXPECT_TRUE(listed(next.portPath()));
}

// A device of no variant is refused before it takes a terminal or a name in the port list.
TEST(PortList, DeviceOfNoVariantIsRefusedBeforeRegistering) {
    QProcess sim;
    sim.start(QStringLiteral(DUN7SIM_PATH), {"--variant", "24/9", "--name", "no-variant"});
    ASSERT_TRUE(sim.waitForFinished(5000)) << "dun7sim started a device of variant 24/9";
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 1);
    EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
    const std::string error = sim.readAllStandardError().toStdString();
    EXPECT_NE(error.find("12/4, 12/6, 12/8, 12/22"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(virtualDeviceFolder() + "/no-variant")));
}

}  // namespace
}  // namespace dun7
