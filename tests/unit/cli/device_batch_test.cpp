#include <gtest/gtest.h>

#include <filesystem>

#include "cli/json_reader.h"
#include "common/number_list.h"
#include "device_rig.h"
#include "model/fingerprint.h"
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
        {ctl::runIdentify, {"--port", "p", "--device", "found"}, "номер устройства 1..31"},
        {ctl::runWrite,
         {"--port", "p", "--device", "found", "a.dun", "b.dun"},
         "с --device found нужна папка"},
        // A second value for the same option is refused, not silently preferred.
        {ctl::runRead,
         {"--port", "p", "--device", "1", "--device", "2", "-o", "d"},
         "параметр --device задан дважды"},
        {ctl::runWrite,
         {"--port", "p", "--verify", "--device", "1", "--verify", "a.dun"},
         "параметр --verify задан дважды"},
        {ctl::runIdentify, {"--port", "p", "--device", "1", "--retries", "0"}, "--retries: 0"},
        {ctl::runIdentify, {"--port", "p", "--device", "1", "--timeout", "-5"}, "--timeout: -5"},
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

// A list pasted from somewhere is echoed cut short, so the complaint stays readable.
TEST(DeviceBatch, LongListIsEchoedCutShort) {
    std::string list;
    for (int device = 1; device <= 31; ++device) list += std::to_string(device) + ",";
    list += list + "x";
    DeviceRig rig;
    const CtlRun run = rig.run(ctl::runRead, {"--port", "p", "--device", list, "-o", "d"});
    EXPECT_EQ(run.exitCode, ctl::kExitUsage);
    const std::string firstLine = run.err.substr(0, run.err.find('\n'));
    EXPECT_TRUE(contains(firstLine, list.substr(0, 60))) << firstLine;
    EXPECT_FALSE(contains(firstLine, list.substr(0, 81))) << firstLine;
    EXPECT_TRUE(contains(firstLine, "…")) << firstLine;
}

SchemeFileContents scheme12x4(std::uint8_t deviceByte) {
    SchemeFileContents file = blankScheme(12, 4, deviceByte);
    putBytes(file, 0, {0x41, 0x02, 0x00, 0x85});
    file.image[kProcessingMaskOffset] = 0x01;
    return file;
}

// The batch's first, short question to an address, answered by a device of variant 12/4.
void queueProbeAnswer(ScriptedPort& port, int address) {
    queueReply(port, withCrc({static_cast<std::uint8_t>(address), kFnIdentify, 3, 12, 4, 0}));
}

void queueSilence(ScriptedPort& port) {
    port.replies.emplace_back();
}

void queueDevice(ScriptedPort& port, std::uint8_t deviceByte) {
    queueReply(port, identifyReply(12, 4));
    queueReply(port, imageReply(scheme12x4(deviceByte).image));
}

// Every address is asked once, briefly, before any full procedure: device 2 does not answer
// and is reported at once as "нет ответа", at the cost of one short question instead of the
// full procedure's five attempts; the devices around it are read into their files on the same
// port opening, and the exit code is the worst.
TEST(DeviceBatch, ReadAsksEveryAddressOnceBeforeTheFullProcedure) {
    TempDir dir;
    DeviceRig rig;
    queueProbeAnswer(rig.port, 1);
    queueSilence(rig.port);
    queueProbeAnswer(rig.port, 3);
    queueDevice(rig.port, 0);
    queueDevice(rig.port, 2);

    const std::string folder = (dir / "out").string();
    const CtlRun run =
        rig.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "1-3", "-o", folder});

    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(rig.port.opens.size(), 1U);
    EXPECT_EQ(rig.requests(),
              (Requests{{1, 17}, {2, 17}, {3, 17}, {1, 17}, {1, 68}, {3, 17}, {3, 68}}));
    // Pauses and the short question's wait only; the full procedure would spend 8 s on it.
    EXPECT_LT(rig.clock.now, 1000);
    EXPECT_EQ(readBytes(dir / "out" / "device-01.dun"), encodeSchemeFile(scheme12x4(0)));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "device-02.dun"));
    EXPECT_EQ(readBytes(dir / "out" / "device-03.dun"), encodeSchemeFile(scheme12x4(2)));
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("устройство 2: нет ответа\nустройство 1: отпечаток"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "устройство  результат")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n2           нет ответа  ")) << run.out;
    EXPECT_TRUE(contains(run.out, folder + "/device-03.dun\n")) << run.out;
}

// A device that answers the short question but then fails still gets the single-device
// procedure with its retries and its message.
TEST(DeviceBatch, ReadReportsADeviceThatFailsAfterAnswering) {
    TempDir dir;
    DeviceRig rig;
    queueProbeAnswer(rig.port, 4);
    for (int attempt = 0; attempt < 5; ++attempt) queueSilence(rig.port);

    const CtlRun run = rig.run(
        ctl::runRead, {"--port", "/dev/ttyS1", "--device", "4-4", "-o", (dir / "o").string()});

    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(rig.requests(), (Requests{{4, 17}, {4, 17}, {4, 17}, {4, 17}, {4, 17}, {4, 17}}));
    EXPECT_EQ(run.err, "dun7ctl: устройство 4 /dev/ttyS1 не отвечает на запрос\n");
    EXPECT_TRUE(contains(run.out, "\n4           сбой связи  ")) << run.out;
}

// "found" takes the addresses that answer a scan of 1..31, and no others.
TEST(DeviceBatch, FoundTakesTheAddressesThatAnswer) {
    TempDir dir;
    DeviceRig rig;
    for (int address = 1; address <= 31; ++address) {
        if (address == 4 || address == 9) {
            queueProbeAnswer(rig.port, address);
        } else {
            queueSilence(rig.port);
        }
    }
    queueDevice(rig.port, 3);
    queueDevice(rig.port, 8);

    const std::string folder = (dir / "line").string();
    const CtlRun run =
        rig.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "found", "-o", folder});

    EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    Requests expected;
    for (int address = 1; address <= 31; ++address) expected.emplace_back(address, 17);
    expected.insert(expected.end(), {{4, 17}, {4, 68}, {9, 17}, {9, 68}});
    EXPECT_EQ(rig.requests(), expected);
    EXPECT_EQ(readBytes(dir / "line" / "device-04.dun"), encodeSchemeFile(scheme12x4(3)));
    EXPECT_EQ(readBytes(dir / "line" / "device-09.dun"), encodeSchemeFile(scheme12x4(8)));
    EXPECT_FALSE(contains(run.out, "нет ответа")) << run.out;
}

TEST(DeviceBatch, FoundWithNobodyAnsweringIsALinkFailure) {
    TempDir dir;
    DeviceRig rig;
    const CtlRun run = rig.run(
        ctl::runRead, {"--port", "/dev/ttyS1", "--device", "found", "-o", (dir / "o").string()});
    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(rig.requests().size(), 31U);
    EXPECT_EQ(run.err, "dun7ctl: ни одно устройство не ответило (опрошены адреса 1..31)\n");
}

// A write to several devices never renumbers one: each keeps its own number (a line of
// devices that all took the file's number would answer over each other), the file's external
// acknowledgement goes with it, and the summary says so once. The same holds for the files of
// a folder, whatever number each carries.
TEST(DeviceBatch, WriteToSeveralDevicesKeepsEveryDevicesNumber) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::uint8_t>> files;  // name, device byte
        std::string argument;                                     // file or folder
    };
    const Case cases[] = {
        {"one file for all", {{"all.dun", 0x24}}, "all.dun"},
        {"a folder", {{"device-07.dun", 0x24}, {"device-09.dun", 0x21}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, deviceByte] : c.files)
            writeScheme(dir, name, scheme12x4(deviceByte));
        DeviceRig rig;
        queueProbeAnswer(rig.port, 7);
        queueProbeAnswer(rig.port, 9);
        queueReply(rig.port, identifyReply(12, 4));
        queueReply(rig.port, identifyReply(12, 4));
        const std::string argument = (dir / c.argument).string();

        const CtlRun run =
            rig.run(ctl::runWrite, {"--port", "/dev/ttyS1", "--device", "7,9", argument});

        EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
        EXPECT_EQ(rig.requests(), (Requests{{7, 17}, {9, 17}, {7, 17}, {7, 69}, {9, 17}, {9, 69}}));
        EXPECT_EQ(rig.port.writes[3][2 + kDeviceByteOffset], 0x20 | 6);
        EXPECT_EQ(rig.port.writes[5][2 + kDeviceByteOffset], 0x20 | 8);
        EXPECT_FALSE(contains(run.out, "новый номер")) << run.out;
        EXPECT_FALSE(contains(run.out, "получит номер")) << run.out;
        const std::string sentence =
            "номер устройства из файла не используется: каждое устройство сохраняет свой номер\n";
        EXPECT_TRUE(contains(run.out, sentence)) << run.out;
        EXPECT_EQ(run.out.find(sentence), run.out.rfind(sentence));
    }
}

// With a folder, a file missing for one device fails that device only.
TEST(DeviceBatch, WriteGoesOnPastAMissingFile) {
    TempDir dir;
    writeScheme(dir, "device-01.dun", scheme12x4(0));
    writeScheme(dir, "device-03.dun", scheme12x4(2));
    DeviceRig rig;
    for (int address = 1; address <= 3; ++address) queueProbeAnswer(rig.port, address);
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, identifyReply(12, 4));

    const CtlRun run =
        rig.run(ctl::runWrite, {"--port", "/dev/ttyS1", "--device", "1-3", dir.path().string()});

    EXPECT_EQ(run.exitCode, ctl::kExitBadFile) << run.err;
    EXPECT_EQ(rig.requests(),
              (Requests{{1, 17}, {2, 17}, {3, 17}, {1, 17}, {1, 69}, {3, 17}, {3, 69}}));
    EXPECT_TRUE(contains(run.out, "устройство 3: данные переданы\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n1           записано")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n2           файл не читается")) << run.out;
}

// --json: stdout carries one JSON value a script can read, the running lines go to stderr.
TEST(DeviceBatch, JsonSummaryHasOneObjectPerDevice) {
    TempDir dir;
    DeviceRig rig;
    queueProbeAnswer(rig.port, 1);
    queueSilence(rig.port);
    queueDevice(rig.port, 0);
    const std::string folder = (dir / "out").string();

    const CtlRun run =
        rig.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "1,2", "-o", folder, "--json"});

    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    const auto parsed = ctl::parseJson(run.out);
    ASSERT_TRUE(std::holds_alternative<ctl::JsonValue>(parsed)) << run.out;
    const ctl::JsonValue& devices = std::get<ctl::JsonValue>(parsed);
    ASSERT_EQ(devices.items.size(), 2U) << run.out;
    const ctl::JsonValue& read = devices.items[0];
    EXPECT_EQ(read.keys, (std::vector<std::string>{"device", "result", "exitCode", "variant",
                                                   "fingerprint", "file", "message"}));
    EXPECT_EQ(read.member("result")->text, "ok");
    EXPECT_EQ(read.member("variant")->text, "12/4");
    EXPECT_EQ(read.member("fingerprint")->text, configurationFingerprint(scheme12x4(0).image));
    EXPECT_EQ(read.member("file")->text, folder + "/device-01.dun");
    const ctl::JsonValue& silent = devices.items[1];
    EXPECT_EQ(silent.member("device")->integer(), 2);
    EXPECT_EQ(silent.member("result")->text, "no-answer");
    EXPECT_EQ(silent.member("exitCode")->integer(), ctl::kExitLink);
    EXPECT_EQ(silent.member("file"), nullptr);
    EXPECT_TRUE(contains(run.err, "устройство 2: нет ответа\n")) << run.err;
}

}  // namespace
}  // namespace dun7::test
