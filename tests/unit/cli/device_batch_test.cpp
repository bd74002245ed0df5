#include <gtest/gtest.h>

#include <filesystem>

#include "common/number_list.h"
#include "device_rig.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::test {
namespace {

using Requests = std::vector<std::pair<int, int>>;

TEST(NumberList, TakesNumbersAndRangesOnce) {
    struct Case {
        const char* text;
        std::vector<int> numbers;  // empty: refused
    };
    const Case cases[] = {
        {"7", {7}},
        {"1-5,7", {1, 2, 3, 4, 5, 7}},
        {"9,3-4,1", {9, 3, 4, 1}},
        {"31-31", {31}},
        {"", {}},
        {"1,", {}},
        {",1", {}},
        {"1,,2", {}},
        {"a", {}},
        {"1-", {}},
        {"-3", {}},
        {"1--3", {}},
        {" 1", {}},
        {"0", {}},
        {"32", {}},
        {"30-32", {}},
        {"5-3", {}},
        {"1,1", {}},
        {"1-3,2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseNumberList(c.text, 1, 31);
        if (c.numbers.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_FALSE(std::get<std::string>(parsed).empty());
        } else {
            ASSERT_TRUE(std::holds_alternative<std::vector<int>>(parsed))
                << std::get<std::string>(parsed);
            EXPECT_EQ(std::get<std::vector<int>>(parsed), c.numbers);
        }
    }
}

// A bad list is a usage error naming what is wrong, before the port is touched; commands that
// address one device take no list.
TEST(DeviceBatch, RefusesBadLists) {
    struct Case {
        int (*command)(ctl::Args, ctl::Io, ctl::DeviceEnvironment&);
        std::vector<std::string> args;
        const char* complaint;
    };
    const Case cases[] = {
        {ctl::runRead, {"--port", "p", "--device", "1-3,2", "-o", "d"}, "номер 2 в списке дважды"},
        {ctl::runRead, {"--port", "p", "--device", "4-2", "-o", "d"}, "идёт вниз"},
        {ctl::runRead, {"--port", "p", "--device", "1,40", "-o", "d"}, "\"40\" вне 1..31"},
        {ctl::runWrite, {"--port", "p", "--device", "1,x", "a.dun"}, "не число: \"x\""},
        {ctl::runWrite, {"--port", "p", "--device", "1-3", "a.dun", "b.dun"}, "файлов схем 2"},
        {ctl::runIdentify, {"--port", "p", "--device", "1,2"}, "номер устройства 1..31"},
        {ctl::runDeviceDiff, {"f.dun", "--port", "p", "--device", "1-2"}, "номер устройства"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        DeviceRig rig;
        const CtlRun run = rig.run(c.command, c.args);
        EXPECT_EQ(run.exitCode, ctl::kExitUsage);
        EXPECT_TRUE(contains(run.err, c.complaint)) << run.err;
        EXPECT_TRUE(rig.port.opens.empty());
    }
}

SchemeFileContents scheme12x4(std::uint8_t deviceByte) {
    SchemeFileContents file = blankScheme(12, 4, deviceByte);
    putBytes(file, 0, {0x41, 0x02, 0x00, 0x85});
    file.image[kProcessingMaskOffset] = 0x01;
    return file;
}

void queueDevice(ScriptedPort& port, std::uint8_t deviceByte) {
    queueReply(port, identifyReply(12, 4));
    queueReply(port, imageReply(scheme12x4(deviceByte).image));
}

// Device 2 in the middle does not answer: it fails as a single read would (five attempts, the
// link's message), the devices around it are read into their files all the same, on one port
// opening, and the exit code is the worst.
TEST(DeviceBatch, ReadGoesOnPastADeviceThatFails) {
    TempDir dir;
    DeviceRig rig;
    queueDevice(rig.port, 0);
    for (int attempt = 0; attempt < 5; ++attempt) rig.port.replies.emplace_back();
    queueDevice(rig.port, 2);

    const std::string folder = (dir / "out").string();
    const CtlRun run =
        rig.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "1-3", "-o", folder});

    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(rig.port.opens.size(), 1U);
    EXPECT_EQ(
        rig.requests(),
        (Requests{
            {1, 17}, {1, 68}, {2, 17}, {2, 17}, {2, 17}, {2, 17}, {2, 17}, {3, 17}, {3, 68}}));
    EXPECT_EQ(readBytes(dir / "out" / "device-01.dun"), encodeSchemeFile(scheme12x4(0)));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "device-02.dun"));
    EXPECT_EQ(readBytes(dir / "out" / "device-03.dun"), encodeSchemeFile(scheme12x4(2)));
    EXPECT_EQ(run.err, "dun7ctl: устройство 2 /dev/ttyS1 не отвечает на запрос\n");
    EXPECT_TRUE(contains(run.out, "устройство  результат")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n2           сбой связи  ")) << run.out;
    EXPECT_TRUE(contains(run.out, folder + "/device-03.dun\n")) << run.out;
}

// With a folder, each device gets its own device-NN.dun; a file missing for one device fails
// that device only.
TEST(DeviceBatch, WriteTakesEachDevicesFileFromTheFolder) {
    TempDir dir;
    writeScheme(dir, "device-01.dun", scheme12x4(0));
    writeScheme(dir, "device-03.dun", scheme12x4(2));
    DeviceRig rig;
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, identifyReply(12, 4));

    const CtlRun run =
        rig.run(ctl::runWrite, {"--port", "/dev/ttyS1", "--device", "1-3", dir.path().string()});

    EXPECT_EQ(run.exitCode, ctl::kExitBadFile) << run.err;
    EXPECT_EQ(rig.requests(), (Requests{{1, 17}, {1, 69}, {3, 17}, {3, 69}}));
    EXPECT_EQ(rig.port.writes[3][2 + kDeviceByteOffset], 2);
    EXPECT_TRUE(contains(run.out, "устройство 3: данные переданы\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n1           записано")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n2           файл не читается")) << run.out;
}

// One file for several devices: each gets it, renumbered to the file's number as a single
// write would.
TEST(DeviceBatch, WriteSendsOneFileToEveryDevice) {
    TempDir dir;
    const std::string file = writeScheme(dir, "all.dun", scheme12x4(4));
    DeviceRig rig;
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, identifyReply(12, 4));

    const CtlRun run = rig.run(ctl::runWrite, {"--port", "/dev/ttyS1", "--device", "7,9", file});

    EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    EXPECT_EQ(rig.requests(), (Requests{{7, 17}, {7, 69}, {9, 17}, {9, 69}}));
    EXPECT_TRUE(contains(run.out, "\n9           записано, новый номер 5  " + file + "\n"))
        << run.out;
}

}  // namespace
}  // namespace dun7::test
