#include <gtest/gtest.h>

#include "device_rig.h"
#include "temp_dir.h"

namespace dun7::test {
namespace {

// Addresses 1..3 where only device 2 (12/4) answers. The rig's port hands out its chunks in
// order: nothing for address 1, the reply's header and rest for 2, nothing for 3.
void lineWithDevice2(DeviceRig& rig) {
    rig.port.replies.emplace_back();
    queueReply(rig.port, withCrc({2, kFnIdentify, 3, 12, 4, 0}));
}

TEST(ScanCommand, ListsWhoAnswered) {
    DeviceRig rig;
    lineWithDevice2(rig);
    const CtlRun run = rig.run(ctl::runScan, {"--port", "/dev/ttyS0", "--from", "1", "--to", "3"});
    EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    EXPECT_TRUE(contains(run.out, "устройство  исполнение  вид\n2           12/4        ДУН-7\n"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "опрошено адресов 3 (1..3), ответили 1, за 0.")) << run.out;
    EXPECT_EQ(rig.requests(), (std::vector<std::pair<int, int>>{{1, 17}, {2, 17}, {3, 17}}));
}

// JSON on stdout alone, so that a script can read it; the summary goes to stderr.
TEST(ScanCommand, JsonListsTheDevices) {
    DeviceRig rig;
    lineWithDevice2(rig);
    const CtlRun run =
        rig.run(ctl::runScan, {"--port", "/dev/ttyS0", "--to", "3", "--json", "--pause", "10"});
    EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    EXPECT_EQ(run.out,
              "[\n  {\n    \"device\": 2,\n    \"variant\": \"12/4\",\n    \"kind\": \"ДУН-7\"\n"
              "  }\n]\n");
    EXPECT_TRUE(contains(run.err, "ответили 1")) << run.err;
}

// Nobody answering is a failed scan for a script that expects devices: exit 4, with the reason.
TEST(ScanCommand, NobodyAnsweringIsALinkFailure) {
    DeviceRig rig;
    const CtlRun run = rig.run(ctl::runScan, {"--port", "/dev/ttyS0", "--json"});
    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(run.out, "[]\n");
    EXPECT_TRUE(contains(run.err, "ни одно устройство не ответило")) << run.err;
    EXPECT_EQ(rig.port.writes.size(), 31U);
}

// --timeout gives a slow device longer to start its reply: the scan's margin after the reply's
// time on the wire (50 ms unless given), and so the batch's first questions too.
TEST(ScanCommand, TimeoutWidensTheWaitForAReply) {
    DeviceRig quick;
    (void)quick.run(ctl::runScan, {"--port", "/dev/ttyS0", "--from", "3", "--to", "3"});
    DeviceRig patient;
    (void)patient.run(ctl::runScan,
                      {"--port", "/dev/ttyS0", "--from", "3", "--to", "3", "--timeout", "500"});
    EXPECT_EQ(patient.clock.now - quick.clock.now, 500 - 50);

    TempDir dir;
    DeviceRig batch;
    (void)batch.run(ctl::runRead, {"--port", "/dev/ttyS0", "--device", "3-3", "-o",
                                   dir.path().string(), "--timeout", "500"});
    EXPECT_EQ(batch.clock.now, patient.clock.now);
}

TEST(ScanCommand, RefusesBadLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "p", "--from", "5", "--to", "3"},
        {"--port", "p", "--to", "32"},
        {"--port", "p", "--device", "3"},
        {"--from", "1"},
    };
    for (const auto& args : bad) {
        DeviceRig rig;
        const CtlRun run = rig.run(ctl::runScan, args);
        EXPECT_EQ(run.exitCode, ctl::kExitUsage) << ::testing::PrintToString(args);
        EXPECT_TRUE(contains(run.err, "использование: dun7ctl scan")) << run.err;
        EXPECT_TRUE(rig.port.opens.empty());
    }
}

}  // namespace
}  // namespace dun7::test
