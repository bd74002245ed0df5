#include "platform/serial_port_list.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
    link("dun7sim-10", "/dev/null");
    link("dun7sim-2", "/dev/null");
    link("dun7sim-1", base_ + "/gone");  // left by a killed device
    std::ofstream(base_ + "/plain");
    link("not-a-terminal", base_ + "/plain");
    std::ofstream(sources_.registrationFolder + "/stray-file");

    const std::string dev = sources_.deviceFolder + "/";
    const std::string run = sources_.registrationFolder + "/";
    EXPECT_EQ(listSerialPortsIn(sources_),
              (std::vector<std::string>{dev + "ttyACM0", dev + "ttyS0", dev + "ttyUSB2",
                                        dev + "ttyUSB10", run + "dun7sim-2", run + "dun7sim-10"}));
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
    EXPECT_FALSE(listed(second.portPath()));
    EXPECT_TRUE(listed(first.portPath()));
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
