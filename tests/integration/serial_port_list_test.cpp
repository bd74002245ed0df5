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

// What the port dialog shows for a table of ports as the system reports them.
TEST(PortEntries, RealDevicesWithTheirAdapterThenVirtualOnesEachInNaturalOrder) {
    const std::vector<SystemPort> reported = {
        {"/dev/ttyUSB10", "CP2102 USB to UART Bridge Controller", "Silicon Labs", "0001", true},
        {"/dev/ttyUSB2", "FT232R USB UART", "FTDI", "A10K3XYZ", true},
        {"/dev/ttyS1", "", "", "", false},  // a UART slot without a chip
        {"/dev/ttyAMA0", "", "", "", true},
        {"/dev/ttyS0", "", "", "", true},
        {"/dev/ttyXRUSB1", "", "Exar Corp.", "", true},  // no description: the maker instead
        {"/dev/ttyACM0", "", "", "205D3B6A5030", true},
        {"/dev/ttyUSB9", "USB-Serial Controller", "", "", true},
    };
    const std::vector<std::string> registered = {"/run/user/1000/dun7sim/dun7sim-10",
                                                 "/run/user/1000/dun7sim/dun7sim-2"};

    std::vector<std::string> paths;
    std::vector<std::string> shown;
    for (const SerialPortEntry& entry : portEntries(reported, registered)) {
        paths.push_back(entry.path);
        shown.push_back(entry.shown);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "/dev/ttyACM0 — (205D3B6A5030)",
                         "/dev/ttyAMA0",
                         "/dev/ttyS0",
                         "/dev/ttyUSB2 — FT232R USB UART (A10K3XYZ)",
                         "/dev/ttyUSB9 — USB-Serial Controller",
                         "/dev/ttyUSB10 — CP2102 USB to UART Bridge Controller (0001)",
                         "/dev/ttyXRUSB1 — Exar Corp.",
                         "/run/user/1000/dun7sim/dun7sim-2",
                         "/run/user/1000/dun7sim/dun7sim-10",
                     }));
    // What the link opens is the path alone.
    EXPECT_EQ(paths, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyAMA0", "/dev/ttyS0",
                                               "/dev/ttyUSB2", "/dev/ttyUSB9", "/dev/ttyUSB10",
                                               "/dev/ttyXRUSB1", "/run/user/1000/dun7sim/dun7sim-2",
                                               "/run/user/1000/dun7sim/dun7sim-10"}));
}

TEST(PortEntries, NaturalOrderComparesNumbersByValue) {
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case c :
         {Case{"ttyUSB2", "ttyUSB10"}, Case{"ttyS9", "ttyS10"}, Case{"ttyACM0", "ttyAMA0"},
          Case{"ttyS1", "ttyUSB0"}, Case{"dun7sim-29", "dun7sim-29-2"}, Case{"ttyS01", "ttyS1"}}) {
        EXPECT_TRUE(naturalLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(naturalLess(c.after, c.before)) << c.after << " < " << c.before;
    }
}

// The kernel keeps ttyS nodes for UART slots with no chip (type 0 in its tty class); the list
// takes the system's word, which must leave those out.
TEST(PortEntries, MachinePortsAreRealUartsOnly) {
    for (const SerialPortEntry& entry : listSerialPorts()) {
        const std::string name = fs::path(entry.path).filename().string();
        if (name.rfind("ttyS", 0) != 0 || entry.path.rfind("/dev/", 0) != 0) continue;
        std::ifstream typeFile("/sys/class/tty/" + name + "/type");
        int type = 0;
        EXPECT_TRUE(typeFile >> type && type != 0) << entry.path << " has no UART behind it";
    }
}

class RegistrationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        base_ = root_.path().toStdString();
        folder_ = base_ + "/run/dun7sim";
        fs::create_directories(folder_);
    }
    void link(const std::string& name, const std::string& target) {
        fs::create_symlink(target, fs::path(folder_) / name);
    }
    // A registration as dun7sim leaves it: the link, and the owner's process id beside it.
    void registration(const std::string& name, const std::string& target, qint64 owner) {
        link(name, target);
        std::ofstream(fs::path(folder_) / (name + ".pid")) << owner << '\n';
    }
    std::vector<std::string> virtualPorts() {
        std::vector<std::string> ports = virtualPortsIn(folder_);
        std::sort(ports.begin(), ports.end());
        return ports;
    }

    QTemporaryDir root_;
    std::string base_;
    std::string folder_;
};

TEST_F(RegistrationFolder, ListsOnlyLinksToTerminalsHeldByTheirOwner) {
    // This process stands in for the devices: it holds their "terminal" open.
    const std::ifstream terminal("/dev/null");
    const qint64 self = QCoreApplication::applicationPid();
    registration("dun7sim-10", "/dev/null", self);
    registration("dun7sim-2", "/dev/null", self);
    registration("dun7sim-1", base_ + "/gone", self);
    std::ofstream(base_ + "/plain");
    registration("not-a-terminal", base_ + "/plain", self);
    std::ofstream(folder_ + "/stray-file");
    EXPECT_EQ(virtualPorts(),
              (std::vector<std::string>{folder_ + "/dun7sim-10", folder_ + "/dun7sim-2"}));
}

// Terminal numbers are reused at once: the links a killed device leaves soon point at a
// terminal that exists again, held by somebody else. Only a live owner holding it counts.
TEST_F(RegistrationFolder, ListsARegistrationOnlyWhileItsOwnerHoldsTheTerminal) {
    const std::ifstream terminal("/dev/null");
    const qint64 self = QCoreApplication::applicationPid();
    constexpr qint64 kNoSuchProcess = 4194304;  // above the largest process id Linux gives out
    registration("live", "/dev/null", self);
    registration("owner-gone", "/dev/null", kNoSuchProcess);
    registration("owner-does-not-hold-it", "/dev/zero", self);
    link("no-owner-recorded", "/dev/null");
    EXPECT_EQ(virtualPorts(), std::vector<std::string>{folder_ + "/live"});
}

TEST_F(RegistrationFolder, MissingFolderGivesAnEmptyList) {
    EXPECT_TRUE(virtualPortsIn(base_ + "/none").empty());
}

TEST(PortList, RunningDevicesAppearUnderUniqueNamesAndLeaveWhenStopped) {
    test::SimProcess first({"--address", "29"});
    test::SimProcess second({"--address", "29"});
    const std::string folder = virtualDeviceFolder();
    EXPECT_EQ(first.portPath(), folder + "/dun7sim-29");
    EXPECT_EQ(second.portPath(), folder + "/dun7sim-29-2");

    auto listed = [](const std::string& port) {
        const std::vector<SerialPortEntry> ports = listSerialPorts();
        return std::find(ports.begin(), ports.end(), SerialPortEntry{port, port}) != ports.end();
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
        const std::vector<SerialPortEntry> ports = listSerialPorts();
        return std::find(ports.begin(), ports.end(), SerialPortEntry{port, port}) != ports.end();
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
