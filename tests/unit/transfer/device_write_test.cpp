/*
 * Drives the write command, OutPortClick, through TransferRig and a fake window that logs each
 * call. The window is focused and the scheme to send is read from its fields. The device is
 * identified at the line address, then the image goes out, and a confirmation may be requested at
 * the scheme's own device number. The tests check which requests are sent, what the user is asked,
 * what the window is told and which line index the result carries. Refusals send nothing, and an
 * identification that stops the write sends only the identification.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "transfer_rig.h"

namespace dun7::test {
namespace {

using Strings = std::vector<std::string>;
using Requests = std::vector<std::pair<int, int>>;

// Line address 2 ("Устр. №"), while the scheme carries device number 5 ("Изм. № устр.").
void addressDevice2WithScheme5(TransferRig& rig) {
    // lineIndex 1 addresses device 2 on the line. deviceIndex 4 is stored in the image, and the
    // device answers at address 5 after the write.
    rig.window.toSend.lineIndex = 1;
    rig.window.toSend.scheme.deviceIndex = 4;
}

TEST(DeviceWrite, WritesToTheLineAddressAndConfirmsAtTheNewOne) {
    TransferRig rig;
    addressDevice2WithScheme5(rig);
    rig.window.toSend.scheme.externalAck = true;
    rig.window.toSend.scheme.inputs[12].signalByte = 0x41;  // input 13, the first relay input
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, confirmReply(5));
    // Only the confirmation question needs an answer here, since modified data skip the
    // send-anyway question.
    rig.ui.answers = {MsgAnswer::Yes};

    const TransferResult result = rig.write();

    EXPECT_EQ(result.outcome, TransferOutcome::Completed);
    // The result carries the scheme's device index 4, not the line index 1 the write was sent to.
    EXPECT_EQ(result.lineIndex, 4);
    EXPECT_TRUE(result.confirmAsked);
    EXPECT_EQ(result.confirmResult, kLinkOk);
    // Identify (17) and write image (69) go to line address 2, then confirm (14) goes to 5, the
    // device's new address.
    EXPECT_EQ(rig.requests(), (Requests{{2, 17}, {2, 69}, {5, 14}}));
    EXPECT_EQ(rig.clock.sleeps, (std::vector<std::int64_t>{25, 50, 25, 1000, 25}));
    EXPECT_EQ(rig.window.log, (Strings{"focus", "read code", "sending", "port box 4",
                                       "title Программатор ДУН-7 устройство 5"}));

    const Bytes& written = rig.port.writes[1];
    // The frame holds the address and function code first, so image byte k is written[2 + k].
    ASSERT_EQ(written.size(), 209u);
    EXPECT_EQ(written[2 + 4 * 12], 0x41);
    EXPECT_EQ(written[2 + kDeviceByteOffset], 0x24);  // device index 4, external acknowledgement
    ASSERT_TRUE(rig.window.sent);
    // The window was given exactly the image bytes that went out on the line.
    EXPECT_TRUE(std::equal(rig.window.sent->begin(), rig.window.sent->end(), written.begin() + 2));

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    const MessageBox& question = rig.ui.boxes[0];
    EXPECT_EQ(question.text, "Данные переданы. Запросить подтверждение?");
    EXPECT_EQ(question.caption, "Подтвердите необходимость запроса");
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
}

// A scheme from a file may carry device number 32, which the "Устр. №" box does not list:
// the device is still asked for confirmation at 32, never at the broadcast address 0.
TEST(DeviceWrite, SchemeForDeviceNumber32IsConfirmedThere) {
    TransferRig rig;
    rig.window.toSend.lineIndex = 1;
    // Index 31 plus one gives address 32. The written device byte is 31 with no 0x20 bit, as
    // externalAck is left unset.
    rig.window.toSend.scheme.deviceIndex = 31;
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, confirmReply(32));
    rig.ui.answers = {MsgAnswer::Yes};

    const TransferResult result = rig.write();
    EXPECT_EQ(result.confirmResult, kLinkOk);
    EXPECT_EQ(result.lineIndex, 31);
    EXPECT_EQ(rig.requests(), (Requests{{2, 17}, {2, 69}, {32, 14}}));
    EXPECT_EQ(rig.port.writes[1][2 + kDeviceByteOffset], 31);
    EXPECT_EQ(rig.window.log.back(), "title Программатор ДУН-7 устройство 32");
}

struct ConfirmCase {
    std::string name;
    MsgAnswer answer;
    std::vector<Bytes> confirmReplies;
    Requests requests;
    Strings boxes;
    int confirmResult;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceWriteConfirm : public testing::TestWithParam<ConfirmCase> {};

// Data left unchanged and sent all the same; whatever comes of the confirmation, the command
// completes and the window takes the new device number.
TEST_P(DeviceWriteConfirm, CompletesWhateverTheConfirmation) {
    const ConfirmCase& c = GetParam();
    TransferRig rig;
    addressDevice2WithScheme5(rig);
    rig.window.toSend.modified = false;
    queueReply(rig.port, identifyReply(12, 4));
    for (const Bytes& reply : c.confirmReplies) queueReply(rig.port, reply);
    // Because the data are unchanged, the first Yes answers the send-anyway question and the
    // second answer goes to the confirmation question.
    rig.ui.answers = {MsgAnswer::Yes, c.answer};

    const TransferResult result = rig.write();

    EXPECT_EQ(result.outcome, TransferOutcome::Completed);
    EXPECT_EQ(result.confirmResult, c.confirmResult);
    EXPECT_EQ(rig.requests(), c.requests);
    EXPECT_EQ(rig.boxTexts(), c.boxes);
    EXPECT_EQ(rig.window.log.back(), "title Программатор ДУН-7 устройство 5");
}

const std::string kSendAnyway = "Данные не были изменены.Передавать?";
const std::string kAskConfirm = "Данные переданы. Запросить подтверждение?";

INSTANTIATE_TEST_SUITE_P(
    Answers, DeviceWriteConfirm,
    testing::Values(
        ConfirmCase{
            "Declined", MsgAnswer::No, {}, {{2, 17}, {2, 69}}, {kSendAnyway, kAskConfirm}, kLinkOk},
        ConfirmCase{"DeviceBusy",
                    MsgAnswer::Yes,
                    {exceptionReply(kFnConfirmWrite, 6)},
                    {{2, 17}, {2, 69}, {5, 14}},
                    {kSendAnyway, kAskConfirm, "устройство 5 COM1 Идет запись базы данных. Ждите."},
                    6}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
    std::string name;
    std::function<void(TransferRig&)> setUp;
    Strings boxes;
    Strings windowLog;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceWriteRefusal : public testing::TestWithParam<RefusalCase> {};

// Refusals and a declined question send nothing, not even the identification, and change
// nothing in the scheme.
TEST_P(DeviceWriteRefusal, SendsNothing) {
    const RefusalCase& c = GetParam();
    TransferRig rig;
    c.setUp(rig);

    // NotStarted with no port writes: each refusal happens before the identification request.
    EXPECT_EQ(rig.write().outcome, TransferOutcome::NotStarted);
    EXPECT_TRUE(rig.port.writes.empty());
    EXPECT_EQ(rig.boxTexts(), c.boxes);
    EXPECT_EQ(rig.window.log, c.windowLog);
    EXPECT_FALSE(rig.window.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceWriteRefusal,
    testing::Values(RefusalCase{"ReadingOnlyAccess",
                                [](TransferRig& rig) { rig.accessLevel = 0; },
                                {"Ваш уровень доступа не позволяет\nпроизводить вывод в СОМ-порт"},
                                {}},
                    RefusalCase{"NoSchemeAndNotCreating",
                                [](TransferRig& rig) { rig.window.hasScheme = false; },
                                {},
                                {"focus", "confirm scheme", "exit"}},
                    RefusalCase{"NoSchemeButCreating",
                                [](TransferRig& rig) {
                                    // With no scheme, confirmSchemeCreated returns true when
                                    // createScheme is false, and the exit command follows. When it
                                    // is true no exit runs, but the write still does not start.
                                    rig.window.hasScheme = false;
                                    rig.window.createScheme = true;
                                },
                                {},
                                {"focus", "confirm scheme"}},
                    RefusalCase{"VariantCodeRefused",
                                [](TransferRig& rig) { rig.window.refuseVariantCode = true; },
                                {},
                                {"focus", "read code"}},
                    RefusalCase{"UnchangedDataNotSent",
                                [](TransferRig& rig) { rig.window.toSend.modified = false; },
                                {kSendAnyway},
                                {"focus", "read code"}}),
    [](const auto& info) { return info.param.name; });

// The send-anyway question is shown with No as its default, and the write does not start.
TEST(DeviceWrite, UnchangedDataQuestionDefaultsToNo) {
    TransferRig rig;
    rig.window.toSend.modified = false;

    EXPECT_EQ(rig.write().outcome, TransferOutcome::NotStarted);

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Подтвердите передачу данных");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(rig.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rig.ui.boxes[0].defaultAnswer, MsgAnswer::No);
}

struct IdentifyStopCase {
    std::string name;
    Bytes identifyReply;
    TransferOutcome outcome;
    std::string box;
    std::string details;   // under the box: which variants differ
    std::string variants;  // mismatch: the device's and the scheme's, as the result carries them
};

void PrintTo(const IdentifyStopCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceWriteIdentifyStop : public testing::TestWithParam<IdentifyStopCase> {};

// A device that is not of this family or of another variant gets only the identification.
TEST_P(DeviceWriteIdentifyStop, SendsOnlyTheIdentification) {
    const IdentifyStopCase& c = GetParam();
    TransferRig rig;
    // The identification goes to line address 2. The result keeps lineIndex 1 because no image was
    // written.
    addressDevice2WithScheme5(rig);
    queueReply(rig.port, c.identifyReply);

    const TransferResult result = rig.write();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.lineIndex, 1);
    EXPECT_EQ(rig.requests(), (Requests{{2, 17}}));
    EXPECT_EQ(rig.boxTexts(), Strings{c.box});
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].details, c.details);
    // Only a mismatch carries both codes in the result: the first pair is the device's, the second
    // the scheme's.
    if (c.outcome == TransferOutcome::VariantMismatch) {
        // What the command-line tool names beside the box's text.
        EXPECT_EQ(std::to_string(result.reportedCodePart1) + "/" +
                      std::to_string(result.reportedCodePart2) + " " +
                      std::to_string(result.schemeCodePart1) + "/" +
                      std::to_string(result.schemeCodePart2),
                  c.variants);
    }
    EXPECT_EQ(rig.window.log, (Strings{"focus", "read code"}));
    EXPECT_FALSE(rig.window.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceWriteIdentifyStop,
    testing::Values(
        IdentifyStopCase{"ForeignKind", foreignIdentifyReply(), TransferOutcome::ForeignDevice,
                         "устройство 2 - не ДУН\nДанные не переданы", "", ""},
        IdentifyStopCase{"OtherVariant", identifyReply(12, 0), TransferOutcome::VariantMismatch,
                         "Передаваемая конфигурация\nне соответствует существующей",
                         "Устройство 2: исполнение 12/0.\n"
                         "Передаваемая конфигурация: исполнение 12/4.",
                         "12/0 12/4"},
        IdentifyStopCase{"OtherFirstPart", identifyReply(24, 4), TransferOutcome::VariantMismatch,
                         "Передаваемая конфигурация\nне соответствует существующей",
                         "Устройство 2: исполнение 24/4.\n"
                         "Передаваемая конфигурация: исполнение 12/4.",
                         "24/4 12/4"}),
    [](const auto& info) { return info.param.name; });

// The port fails on the second frame sent: the image itself.
class PortFailingOnSecondWrite : public ScriptedPort {
public:
    PortStatus write(const std::uint8_t* bytes, std::size_t n) override {
        // At this point writes holds only the identification frame, so the image frame is the one
        // refused, and it is not recorded.
        if (writes.size() == 1) return PortStatus::failure("device unplugged");
        return ScriptedPort::write(bytes, n);
    }
};

// The window takes the image for sent before the line carries it: its data stays unchanged
// even when the image never arrives.
TEST(DeviceWrite, WindowIsToldOfTheImageBeforeItGoesOut) {
    // Wired by hand because TransferRig fixes the port type to ScriptedPort.
    FakeClock clock;
    PortFailingOnSecondWrite port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    FakeTransferWindow window;
    window.toSend.scheme.code = {12, 4};
    window.toSend.scheme.deviceIndex = 4;
    window.toSend.lineIndex = 1;
    window.toSend.modified = true;
    DeviceTransfer transfer{link, ui, window};
    queueReply(port, identifyReply(12, 4));

    // Access level 1, the level TransferRig uses, lets the write start.
    const TransferResult result = transfer.OutPortClick(1);

    EXPECT_EQ(result.outcome, TransferOutcome::LinkFailed);
    EXPECT_EQ(result.linkResult, kLinkPortFailure);
    EXPECT_EQ(result.lineIndex, 1);  // the device never took its new number
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names line address 2 and the port, then the failure text.
    EXPECT_EQ(ui.boxes[0].text.rfind("устройство 2 COM1", 0), 0u);
    EXPECT_EQ(window.log, (Strings{"focus", "read code", "sending"}));
    ASSERT_TRUE(window.sent);
    // sending ran before the failed write, so the window holds the image with device index 4 and
    // no acknowledgement bit.
    EXPECT_EQ((*window.sent)[kDeviceByteOffset], 4);
}

}  // namespace
}  // namespace dun7::test
