// dun7ctl on a line with several devices: the real program against one dun7sim serving three
// addresses on its pseudo-terminal.

#if defined(DUN7CTL_PATH)

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <string>

#include "process_run.h"
#include "sim_process.h"
#include "temp_dir.h"

namespace dun7 {
namespace {

using test::SimProcess;

using CtlRun = test::ProcessRun;
using test::contains;

CtlRun runCtl(const QStringList& args) {
    return test::runProcess(QStringLiteral(DUN7CTL_PATH), args);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class Dun7ctlBus : public ::testing::Test {
protected:
    // Devices 2, 5 and 9 of three variants on one terminal, at the line's real speed.
    QStringList busOptions(QStringList more = {}) const {
        return more << "--address"
                    << "2,5,9"
                    << "--variant"
                    << "12/4,24/8,6/6"
                    << "--paced"
                    << "--name" << QString::fromStdString(simName());
    }
    static std::string simName() {
        return std::string("bus-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static QString q(const std::string& text) { return QString::fromStdString(text); }

    test::TempDir dir_;
};

TEST_F(Dun7ctlBus, ScanFindsExactlyTheDevicesOnTheLine) {
    SimProcess sim(busOptions());
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run = runCtl({"scan", "--port", q(sim.portPath()), "--json"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, "\"device\""), 3U) << run.out;
    EXPECT_TRUE(contains(run.out,
                         "\"device\": 2,\n    \"variant\": \"12/4\",\n"
                         "    \"kind\": \"ДУН-7\""))
        << run.out;
    EXPECT_TRUE(contains(run.out, "\"device\": 5,\n    \"variant\": \"24/8\"")) << run.out;
    EXPECT_TRUE(contains(run.out, "\"device\": 9,\n    \"variant\": \"6/6\"")) << run.out;
    EXPECT_TRUE(contains(run.err, "опрошено адресов 31 (1..31), ответили 3")) << run.err;
}

// The path stays alone on the first line, for scripts; who answers there follows it.
TEST_F(Dun7ctlBus, SimNamesTheDevicesItServesAfterItsPath) {
    SimProcess sim(busOptions());
    ASSERT_TRUE(sim.portPath().ends_with("/" + simName())) << sim.portPath();
    EXPECT_EQ(sim.nextLine(), "устройство 2: исполнение 12/4");
    EXPECT_EQ(sim.nextLine(), "устройство 5: исполнение 24/8");
    EXPECT_EQ(sim.nextLine(), "устройство 9: исполнение 6/6");

    SimProcess foreign({"--foreign", "--address", "4", "--name", q(simName() + "-foreign")});
    ASSERT_FALSE(foreign.portPath().empty());
    EXPECT_EQ(foreign.nextLine(), "устройство 4: прибор другого семейства");
}

// One port opening for three devices gives the files three single reads give.
TEST_F(Dun7ctlBus, BatchReadEqualsSingleReads) {
    SimProcess sim(busOptions());
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun batch =
        runCtl({"read", "--port", q(sim.portPath()), "--device", "2,5,9", "-o", q(path("all"))});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_TRUE(batch.err.empty()) << batch.err;
    EXPECT_TRUE(contains(batch.out, "устройство  результат")) << batch.out;

    for (const char* device : {"2", "5", "9"}) {
        SCOPED_TRACE(device);
        const std::string single = path(std::string("single-") + device + ".dun");
        const CtlRun run =
            runCtl({"read", "--port", q(sim.portPath()), "--device", device, "-o", q(single)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string name = std::string("device-0") + device + ".dun";
        EXPECT_EQ(test::readBytes(dir_ / "all" / name), test::readBytes(single));
    }
}

// Device 4 is absent between two that answer: it is reported as silent at once, the others
// are read, and the exit code is the link failure's.
TEST_F(Dun7ctlBus, BatchGoesOnPastAnAbsentDevice) {
    SimProcess sim(busOptions());
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run =
        runCtl({"read", "--port", q(sim.portPath()), "--device", "2,4,5", "-o", q(path("out"))});

    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_TRUE(contains(run.out, "устройство 4: нет ответа\n")) << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "device-02.dun"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "device-04.dun"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "device-05.dun"));
    EXPECT_TRUE(contains(run.out, "\n4           нет ответа")) << run.out;
}

// One file written to three devices of a line: each keeps its own number, so a scan still
// finds three devices, and the verify reads each back at its own address.
TEST_F(Dun7ctlBus, WriteToALineLeavesEveryDeviceAtItsAddress) {
    SimProcess sim({"--address", "1-3", "--variant", "24/8", "--name", q(simName())});
    ASSERT_FALSE(sim.portPath().empty());
    const CtlRun read =
        runCtl({"read", "--port", q(sim.portPath()), "--device", "1", "-o", q(path("one.dun"))});
    ASSERT_EQ(read.exitCode, 0) << read.err;

    const CtlRun write = runCtl(
        {"write", "--port", q(sim.portPath()), "--device", "1-3", q(path("one.dun")), "--verify"});

    ASSERT_EQ(write.exitCode, 0) << write.err;
    for (const char* device : {"1", "2", "3"}) {
        EXPECT_TRUE(contains(
            write.out, std::string("устройство ") + device + ": записанное совпадает с переданным"))
            << write.out;
    }
    EXPECT_EQ(occurrences(write.out, "каждое устройство сохраняет свой номер"), 1U) << write.out;
    const CtlRun scan = runCtl({"scan", "--port", q(sim.portPath()), "--json"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(occurrences(scan.out, "\"device\""), 3U) << scan.out;
}

// A file that would move a device to number 32 is repaired on loading: the device ends at
// number 1, where the next command finds it.
TEST_F(Dun7ctlBus, DeviceNumber32IsNeverWritten) {
    SimProcess sim({"--address", "4", "--variant", "12/4", "--name", q(simName())});
    ASSERT_FALSE(sim.portPath().empty());
    const CtlRun read =
        runCtl({"read", "--port", q(sim.portPath()), "--device", "4", "-o", q(path("4.dun"))});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::vector<std::uint8_t> bytes = test::readBytes(dir_ / "4.dun");
    bytes[3] = 0x1F;  // device number 32
    test::writeBytes(dir_ / "32.dun", bytes);

    const CtlRun write = runCtl(
        {"write", "--port", q(sim.portPath()), "--device", "4", q(path("32.dun")), "--verify"});

    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_TRUE(contains(write.err, "Номер устройства: 32 вне диапазона 1..31, заменён на 1"))
        << write.err;
    EXPECT_TRUE(contains(write.out, "устройство 4 получит номер 1\n")) << write.out;
    EXPECT_TRUE(contains(write.out, "устройство 1: записанное совпадает")) << write.out;
    const CtlRun identify = runCtl({"identify", "--port", q(sim.portPath()), "--device", "1"});
    EXPECT_EQ(identify.exitCode, 0) << identify.err;
}

// Each device of the terminal keeps what is written to it in a state file of its own.
TEST_F(Dun7ctlBus, EachDeviceKeepsItsOwnState) {
    const std::string state = path("bus.bin");
    {
        SimProcess sim(busOptions({"--state", q(state)}));
        ASSERT_FALSE(sim.portPath().empty());
        const CtlRun read =
            runCtl({"read", "--port", q(sim.portPath()), "--device", "5", "-o", q(path("5.dun"))});
        ASSERT_EQ(read.exitCode, 0) << read.err;
        const CtlRun write =
            runCtl({"write", "--port", q(sim.portPath()), "--device", "5", q(path("5.dun"))});
        ASSERT_EQ(write.exitCode, 0) << write.err;
    }
    EXPECT_TRUE(std::filesystem::exists(state + "-5"));
    EXPECT_FALSE(std::filesystem::exists(state + "-2"));
    EXPECT_FALSE(std::filesystem::exists(state));
}

}  // namespace
}  // namespace dun7

#endif
