#include "transfer/bus_scan.h"

#include <gtest/gtest.h>

#include <map>

#include "transfer_rig.h"

namespace dun7::test {
namespace {

// A line with devices on it: each request gets the reply of the device at its address, queued
// as the link reads it (header, then the rest); other addresses stay silent. A purge drops
// whatever of a reply was left unread.
class BusPort : public ScriptedPort {
public:
    std::map<int, Bytes> devices;

    PortStatus purge() override {
        replies.clear();
        return ScriptedPort::purge();
    }

    PortStatus write(const std::uint8_t* bytes, std::size_t n) override {
        const PortStatus status = ScriptedPort::write(bytes, n);
        if (status.ok) {
            if (const auto device = devices.find(bytes[0]); device != devices.end())
                queueReply(*this, device->second);
        }
        return status;
    }
};

Bytes at(int address, Bytes frame) {
    frame[0] = static_cast<std::uint8_t>(address);
    return withCrc(Bytes(frame.begin(), frame.end() - 2));
}

struct ScanRig {
    FakeClock clock;
    BusPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};

    ScanRig() {
        port.clock = &clock;
        link.setLineSettings({"/dev/ttyS0", 9600, Parity::None, 2});
    }
    ScanResult scan(ScanRange range = {}) {
        return scanBus(link, port, port, clock, range,
                       [this](int device) { asked.push_back(device); });
    }
    std::vector<int> asked;
};

// The reply's bytes at the line's speed, plus the margin: the header read's whole limit.
TEST(BusScan, ReplyTimeOutFollowsTheLineSpeed) {
    struct Case {
        LineSettings line;
        std::int32_t characterMs;
        std::int64_t headerLimitMs;
    };
    const Case cases[] = {
        {{"", 9600, Parity::None, 2}, 2, 8 * 2 + kScanReplyMarginMs},  // 11 bits: 1.15 ms
        {{"", 9600, Parity::None, 1}, 2, 8 * 2 + kScanReplyMarginMs},  // 10 bits: 1.04 ms
        {{"", 115200, Parity::Even, 2}, 1, 8 + kScanReplyMarginMs},
        {{"", 1200, Parity::Odd, 1}, 10, 80 + kScanReplyMarginMs},  // 11 bits: 9.2 ms
        {{"", 110, Parity::None, 2}, 100, 800 + kScanReplyMarginMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.baudRate);
        const ReadTimeouts timeouts = scanReadTimeouts(c.line);
        EXPECT_EQ(timeouts.perByteMs, c.characterMs);
        EXPECT_EQ(timeouts.forBytes(3), c.headerLimitMs);
        EXPECT_LT(timeouts.forBytes(3), ReadTimeouts{}.forBytes(3));
    }
}

// 31 addresses, three answering in their three ways: each address is asked exactly once, in
// order, and a silent one costs the pre-send pause and the short header wait, nothing more
// (no second attempt, no retry pause, not the line's 1.3 s).
TEST(BusScan, AsksEveryAddressOnceWithTheShortTimeOut) {
    ScanRig rig;
    rig.port.devices[3] = at(3, identifyReply(24, 8));
    rig.port.devices[17] = at(17, foreignIdentifyReply());
    rig.port.devices[30] = {30, kFnIdentify | kExceptionFlag, 1, 0, 0};

    const ScanResult result = rig.scan();

    ASSERT_EQ(result.answers.size(), 3U);
    EXPECT_EQ(result.answers[0].deviceNumber, 3);
    EXPECT_EQ(result.answers[0].verdict, ScanVerdict::OwnFamily);
    EXPECT_EQ(result.answers[0].codePart1, 24);
    EXPECT_EQ(result.answers[0].codePart2, 8);
    EXPECT_EQ(result.answers[1].deviceNumber, 17);
    EXPECT_EQ(result.answers[1].verdict, ScanVerdict::OtherDevice);
    EXPECT_EQ(result.answers[2].deviceNumber, 30);
    EXPECT_EQ(result.answers[2].verdict, ScanVerdict::Exception);
    EXPECT_EQ(result.answers[2].code, 1);
    EXPECT_FALSE(result.portFailed);

    ASSERT_EQ(rig.port.writes.size(), 31U);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(rig.port.writes[i], withCrc({static_cast<std::uint8_t>(i + 1), kFnIdentify}));
        EXPECT_EQ(rig.asked[i], i + 1);
    }
    const std::int64_t silent = 25 + scanReadTimeouts({"", 9600, Parity::None, 2}).forBytes(3);
    EXPECT_EQ(result.elapsedMs, 28 * silent + 3 * 25);
    EXPECT_LT(result.elapsedMs, 10000);
    // Every pause was the pre-send one.
    for (std::int64_t sleep : rig.clock.sleeps) EXPECT_EQ(sleep, 25);
}

// The scan's time-outs are the scan's alone: the link's next transaction waits the line's
// full time again and keeps its attempts.
TEST(BusScan, LeavesTheLinkAsItFoundIt) {
    ScanRig rig;
    rig.link.openPort();
    (void)rig.scan({5, 6});
    EXPECT_EQ(rig.port.readTimeouts(), ReadTimeouts{});

    ReplyBuffer reply{};
    const std::int64_t before = rig.clock.now;
    EXPECT_EQ(rig.link.transact(4, kFnIdentify, 0, nullptr, reply), kLinkNoReply);
    EXPECT_EQ(rig.port.writes.size(), 2U + 5U);
    EXPECT_EQ(rig.clock.now - before, 5 * (25 + 1300 + 300));
}

// Something answered, but not a whole identification: listed with the link's result, and the
// scan goes on to the next address.
TEST(BusScan, ListsGarbledRepliesAndGoesOn) {
    struct Case {
        const char* name;
        Bytes reply;
        int code;
    };
    Bytes badCrc = at(4, identifyReply(12, 4));
    badCrc.back() ^= 0xFF;
    const Case cases[] = {
        {"bad CRC", badCrc, kLinkCrcError},
        {"cut short", Bytes{4, kFnIdentify, 3, 12}, kLinkReplyCutShort},
        {"header cut short", Bytes{4, kFnIdentify}, kLinkReplyCutShort},
        {"another address", at(9, identifyReply(12, 4)), kLinkForeignReply},
        {"another function", at(4, withCrc({4, kFnReadImage, 1, 0})), kLinkForeignReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRig rig;
        rig.port.devices[4] = c.reply;
        rig.port.devices[5] = at(5, identifyReply(12, 4));
        const ScanResult result = rig.scan({4, 5});
        ASSERT_EQ(result.answers.size(), 2U);
        EXPECT_EQ(result.answers[0].verdict, ScanVerdict::Garbled);
        EXPECT_EQ(result.answers[0].code, c.code);
        EXPECT_EQ(result.answers[1].verdict, ScanVerdict::OwnFamily);
    }
}

TEST(BusScan, StopsWhenThePortFails) {
    ScanRig rig;
    rig.port.failWrite = true;
    const ScanResult result = rig.scan();
    EXPECT_TRUE(result.portFailed);
    EXPECT_EQ(result.portError, "write failed");
    EXPECT_EQ(rig.asked, std::vector<int>{1});
}

}  // namespace
}  // namespace dun7::test
