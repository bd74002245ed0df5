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

// Device 4 is absent between two that answer: its failure is reported, the others are read,
// and the exit code is the link failure's.
TEST_F(Dun7ctlBus, BatchGoesOnPastAnAbsentDevice) {
    SimProcess sim(busOptions());
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run =
        runCtl({"read", "--port", q(sim.portPath()), "--device", "2,4,5", "-o", q(path("out"))});

    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_TRUE(contains(run.err, "устройство 4")) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "device-02.dun"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "device-04.dun"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / "device-05.dun"));
    EXPECT_TRUE(contains(run.out, "\n4           сбой связи")) << run.out;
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
