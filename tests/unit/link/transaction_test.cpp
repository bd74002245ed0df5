/*
 * Drives TComPortClass::transact through a LinkRig whose scripted port, clock and UI record every
 * purge, write, read request, sleep and message box, so each test checks what went on the wire as
 * well as the result code. queueAnswer turns one scripted device behaviour into queued reply
 * pieces, and the parameterised Retries suite feeds sequences of them, followed by silence, to pin
 * down how many requests a transaction makes and which failure it reports. The remaining tests
 * cover reply lengths per function, send-only functions, refusals, port and purge failures, the
 * pre-send delay setting and pauseMs on a clock that wakes early.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "link/function_codes.h"
#include "link_test_support.h"

namespace dun7::test {
namespace {

// The frame transact(0, kFnIdentify, ...) must send: device index 0 goes out as address 1, then
// the function and its CRC. Every retry repeats it unchanged.
const Bytes kIdentifyRequest = {0x01, 0x11, 0xC0, 0x2C};

// What the device does with one identify request.
enum class Answer { Silent, CutHeader, ForeignFunction, CutBody, BadCrc, BadCrcLow, Good };

// Queues the port pieces for one answer. Silent queues an empty piece; CutHeader stops one byte
// short of the 3-byte header; ForeignFunction answers with another function's code; CutBody
// promises 3 data bytes but delivers only 2 of the 5 that data and CRC need; BadCrc and BadCrcLow
// flip bit 0 of the last or the second-to-last byte of an otherwise good 8-byte reply.
void queueAnswer(ScriptedPort& port, Answer answer) {
    const Bytes good = withCrc({0x01, kFnIdentify, 3, 12, 4, 0});
    switch (answer) {
        case Answer::Silent:
            port.replies.emplace_back();
            break;
        case Answer::CutHeader:
            port.replies.push_back({0x01, kFnIdentify});
            break;
        case Answer::ForeignFunction:
            port.replies.push_back({0x01, kFnReadImage, 3});
            break;
        case Answer::CutBody:
            port.replies.push_back({0x01, kFnIdentify, 3});
            port.replies.push_back({12, 4});
            break;
        case Answer::BadCrc:
        case Answer::BadCrcLow: {
            Bytes bad = good;
            bad[answer == Answer::BadCrc ? bad.size() - 1 : bad.size() - 2] ^= 0x01;
            queueReply(port, bad);
            break;
        }
        case Answer::Good:
            queueReply(port, good);
            break;
    }
}

// One retry scenario: the answers the device gives in order, the result transact must return, and
// the number of requests it must send before it succeeds or gives up.
struct RetryCase {
    std::string name;
    std::vector<Answer> answers;  // then silence
    int result;
    std::size_t requests;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Answer> repeat(std::size_t n, Answer a) {
    return std::vector<Answer>(n, a);
}

std::vector<Answer> concat(std::initializer_list<std::vector<Answer>> parts) {
    std::vector<Answer> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class Retries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(Retries, CountsAttemptsAndPausesBetweenThem) {
    const RetryCase& c = GetParam();
    LinkRig rig;
    for (Answer a : c.answers) queueAnswer(rig.port, a);

    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), c.result);

    // Once before the first request and again before every repeated one.
    EXPECT_EQ(rig.port.purges, static_cast<int>(c.requests));
    ASSERT_EQ(rig.port.writes.size(), c.requests);
    for (const Bytes& w : rig.port.writes) EXPECT_EQ(w, kIdentifyRequest);
    // 25 ms before every request, 300 ms after every failed one.
    std::vector<std::int64_t> pauses;
    for (std::size_t i = 0; i < c.requests; ++i) {
        pauses.push_back(25);
        // No 300 ms pause follows the last request of a successful transaction, while a failed one
        // pauses after each of its requests, the last included. RecoversAfterFailures, with 3
        // requests, expects 25, 300, 25, 300, 25.
        if (c.result != kLinkOk || i + 1 < c.requests) pauses.push_back(300);
    }
    EXPECT_EQ(rig.clock.sleeps, pauses);
}

// Together the cases show two allowances. Header failures (silence, a cut header, a foreign
// function) end the transaction after 5 in a row, and a good header resets that run. Reply
// failures after a good header (bad CRC, cut body) end it after 10 in all, with no reset: 3 silent
// requests then 10 bad CRCs make 13. The last failure seen is the result.
INSTANTIATE_TEST_SUITE_P(
    Link, Retries,
    ::testing::Values(
        RetryCase{"SilentDevice", {}, kLinkNoReply, 5},
        RetryCase{"CutHeaders", repeat(5, Answer::CutHeader), kLinkReplyCutShort, 5},
        RetryCase{"ForeignFunction", repeat(5, Answer::ForeignFunction), kLinkForeignReply, 5},
        RetryCase{"CrcErrorsInEitherByte",
                  concat({repeat(5, Answer::BadCrc), repeat(5, Answer::BadCrcLow)}), kLinkCrcError,
                  10},
        RetryCase{"LastFailureDecides", concat({repeat(9, Answer::BadCrc), {Answer::CutBody}}),
                  kLinkReplyCutShort, 10},
        RetryCase{"GoodHeaderRestoresHeaderAllowance",
                  concat({repeat(3, Answer::Silent),
                          {Answer::BadCrc},
                          repeat(4, Answer::Silent),
                          {Answer::Good}}),
                  kLinkOk, 9},
        RetryCase{"ReplyAllowanceIsNeverRestored",
                  concat({repeat(3, Answer::Silent), repeat(20, Answer::BadCrc)}), kLinkCrcError,
                  13},
        RetryCase{
            "RecoversAfterFailures", {Answer::Silent, Answer::BadCrc, Answer::Good}, kLinkOk, 3}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

// Attempt counts of zero are treated as one: the silent device gets a single request, and so does
// a bad CRC after a good header.
TEST(Transaction, ZeroAttemptSettingsStillMakeOneAttempt) {
    LinkRig rig;
    rig.link.stage1Attempts = 0;
    rig.link.stage2Attempts = 0;
    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkNoReply);
    EXPECT_EQ(rig.port.writes.size(), 1u);

    queueAnswer(rig.port, Answer::BadCrc);
    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkCrcError);
    EXPECT_EQ(rig.port.writes.size(), 2u);
}

// An exception reply ends the transaction with its code as the result: no retry, no 300 ms pause,
// and only the 3-byte header is read, so the queued piece needs no CRC.
TEST(Transaction, ExceptionReplyIsReturnedAtOnce) {
    LinkRig rig;
    rig.port.replies.push_back({0x05, kFnConfirmWrite | kExceptionFlag, 6});

    EXPECT_EQ(rig.link.transact(0, kFnConfirmWrite, 0, nullptr, rig.reply), 6);
    EXPECT_EQ(rig.port.writes.size(), 1u);
    EXPECT_EQ(rig.port.readRequests, std::vector<std::size_t>{3});
    EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{25});
}

// With code 0 the exception flag is not taken as an exception: byte 2 is read as a byte count of
// zero, so only the 2 CRC bytes follow and the whole 5-byte frame lands in the reply.
TEST(Transaction, ExceptionCodeZeroIsReadAsAnEmptyNormalReply) {
    LinkRig rig;
    const Bytes frame = withCrc({0x01, kFnIdentify | kExceptionFlag, 0});
    queueReply(rig.port, frame);

    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkOk);
    EXPECT_EQ(rig.port.readRequests, (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(Bytes(rig.reply.begin(), rig.reply.begin() + 5), frame);
}

// For each function the link reads the 3-byte header, then exactly the rest of the frame: 1 byte
// for the confirmation echo, 5 for functions 5 and 15, 207 for the image. The reply buffer is
// prefilled with 0xEE so the check on the byte after the frame catches any overrun.
TEST(Transaction, ReplyLengthFollowsTheFunction) {
    struct Case {
        std::uint8_t function;
        Bytes payload;
        Bytes reply;
    };
    Bytes image(205);
    // i * 7 wraps modulo 256, so the image bytes vary and a byte out of place shows.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    Bytes imageReply = {0x09, kFnReadImage, 205};
    imageReply.insert(imageReply.end(), image.begin(), image.end());
    const Case cases[] = {
        // An echo of the request: 0x81 in byte 2 is the CRC, not a count.
        {kFnConfirmWrite, {}, {0x01, 0x0E, 0x81, 0xE4}},
        // Function 5 echoes its 8-byte request; byte 2 is an address, not a count.
        {5, {0x00, 0x10, 0xFF, 0x00}, withCrc({0x01, 5, 0x00, 0x10, 0xFF, 0x00})},
        // Function 15 always answers with 8 bytes.
        {15,
         {0x00, 0x13, 0x00, 0x0A, 0x02, 0xCD, 0x01},
         withCrc({0x01, 15, 0x00, 0x13, 0x00, 0x0A})},
        // The configuration image: 205 data bytes in a 210-byte frame.
        {kFnReadImage, {}, withCrc(imageReply)},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.reply.fill(0xEE);
        queueReply(rig.port, c.reply);

        EXPECT_EQ(rig.link.transact(0, c.function, static_cast<std::int32_t>(c.payload.size()),
                                    c.payload.data(), rig.reply),
                  kLinkOk)
            << "function " << int(c.function);
        EXPECT_EQ(rig.port.readRequests, (std::vector<std::size_t>{3, c.reply.size() - 3}))
            << "function " << int(c.function);
        EXPECT_EQ(Bytes(rig.reply.begin(), rig.reply.begin() + c.reply.size()), c.reply);
        EXPECT_EQ(rig.reply[c.reply.size()], 0xEE) << "function " << int(c.function);
    }
}

// Image writes and clock broadcasts send one frame and return kLinkOk without reading. 209 is
// address, function, 205 image bytes and CRC; 9 is address, function, 5 payload bytes and CRC, so
// the payload length passed is frameLength - 4. Only the pre-send sleep happens.
TEST(Transaction, WritesThatAwaitNoReplyReturnAfterSending) {
    const Bytes image(205, 0x5A);
    struct Case {
        std::uint8_t function;
        std::size_t frameLength;
    };
    for (const Case c : {Case{kFnWriteImage, 209}, Case{kFnClockBroadcast, 9}}) {
        LinkRig rig;
        EXPECT_EQ(rig.link.transact(3, c.function, static_cast<std::int32_t>(c.frameLength - 4),
                                    image.data(), rig.reply),
                  kLinkOk);
        ASSERT_EQ(rig.port.writes.size(), 1u);
        EXPECT_EQ(rig.port.writes[0].size(), c.frameLength);
        EXPECT_TRUE(rig.port.readRequests.empty());
        EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{25});
    }
}

TEST(Transaction, ImageWriteFrameCarriesTheImage) {
    LinkRig rig;
    Bytes image(205);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(255 - i);

    // Device index 4 goes out as address 0x05; the image follows the function byte unchanged and
    // the CRC closes the frame.
    ASSERT_EQ(rig.link.transact(4, kFnWriteImage, 205, image.data(), rig.reply), kLinkOk);
    Bytes expected = {0x05, kFnWriteImage};
    expected.insert(expected.end(), image.begin(), image.end());
    EXPECT_EQ(rig.port.writes.at(0), withCrc(expected));
}

// Function 7 is refused even on a closed port, so the function check comes first; an allowed
// function on a closed port gets kLinkPortNotOpen. Neither refusal purges, writes, reads or shows
// a message.
TEST(Transaction, RefusedBeforeTouchingThePort) {
    struct Case {
        std::uint8_t function;
        bool portOpen;
        int result;
    };
    for (const Case c :
         {Case{7, true, kLinkFunctionNotAllowed}, Case{7, false, kLinkFunctionNotAllowed},
          Case{kFnIdentify, false, kLinkPortNotOpen}}) {
        LinkRig rig;
        rig.port.open_ = c.portOpen;
        EXPECT_EQ(rig.link.transact(0, c.function, 0, nullptr, rig.reply), c.result);
        EXPECT_EQ(rig.port.purges, 0);
        EXPECT_TRUE(rig.port.writes.empty());
        EXPECT_TRUE(rig.port.readRequests.empty());
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
}

// A failed purge shows one error box and asks once for the port to be closed, yet the request is
// still sent and the good answer still yields kLinkOk.
TEST(Transaction, PurgeFailureAsksToCloseAndTheExchangeGoesOn) {
    LinkRig rig;
    rig.port.failPurge = true;
    queueAnswer(rig.port, Answer::Good);

    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkOk);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text,
              "COM-порт отключен. Проверьте оборудование, перезапустите программу.");
    EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.closeRequests, 1);
    EXPECT_EQ(rig.port.writes.size(), 1u);
}

// A port that fails outright (adapter pulled) ends the transaction without retries, and the
// report carries the port layer's own words.
TEST(Transaction, PortErrorEndsTheTransaction) {
    struct Case {
        bool failWrite;
        bool failRead;
        std::string error;
    };
    for (const Case& c : {Case{true, false, "write failed"}, Case{false, true, "read failed"}}) {
        LinkRig rig;
        rig.port.failWrite = c.failWrite;
        rig.port.failRead = c.failRead;

        const int result = rig.link.transact(2, kFnIdentify, 0, nullptr, rig.reply);
        EXPECT_EQ(result, kLinkPortFailure);
        // A failed write leads to no read at all; a failed read stops after its single request.
        EXPECT_LE(rig.port.readRequests.size(), 1u);
        // Only the pre-send sleep: a port failure gets no 300 ms retry pause.
        EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{25});

        // The report shows device index 2 as device 3 and, unlike the purge failure, asks for no
        // close.
        rig.link.reportLinkError(2, result);
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text,
                  "устройство 3 COM1 ошибка последовательного порта: " + c.error);
        EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
        EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(rig.closeRequests, 0);
    }
}

TEST(Transaction, PreSendDelayIsASetting) {
    LinkRig rig;
    // preSendDelayMs replaces the 25 ms pause before the request.
    rig.link.preSendDelayMs = 60;
    queueAnswer(rig.port, Answer::Good);
    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkOk);
    EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{60});
}

// A clock whose every other sleep wakes after half the time, as a real one may.
class EarlyWakingClock : public Clock {
public:
    std::int64_t now = 1000;
    int sleeps = 0;
    std::int64_t nowMs() override { return now; }
    void sleepMs(std::int64_t ms) override {
        ++sleeps;
        // Odd-numbered sleeps advance only ms / 2 when ms > 1. A 1 ms sleep always advances fully,
        // so a pause loop can finish.
        now += (sleeps % 2 == 1 && ms > 1) ? ms / 2 : ms;
    }
};

TEST(Pause, LastsTheRequestedTimeEvenWhenSleepsWakeEarly) {
    EarlyWakingClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link(port, clock, ui);

    // The clock must end exactly 300 ms later. A single sleepMs(300) would move it only 150, so
    // pauseMs has to keep sleeping until the full span has passed, without overshooting.
    link.pauseMs(300);
    EXPECT_EQ(clock.now - 1000, 300);

    // Zero and negative pauses return without calling sleepMs.
    const int sleepsBefore = clock.sleeps;
    link.pauseMs(0);
    link.pauseMs(-5);
    EXPECT_EQ(clock.sleeps, sleepsBefore);
}

}  // namespace
}  // namespace dun7::test
