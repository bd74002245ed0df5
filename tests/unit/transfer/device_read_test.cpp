/*
 * Drives a device read through TransferRig: replies are queued on the scripted port in the order
 * the read asks for them, identification first and image second, and then InPortClick runs. Each
 * test checks the requests sent, the outcome, the line index taken from the device byte, the
 * message boxes and the fake window's log. A completed read ends with a show entry and a title
 * entry in that log. A read stopped before the image is unpacked leaves the window with nothing
 * shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "transfer_rig.h"

namespace dun7::test {
namespace {

using Strings = std::vector<std::string>;
using Requests = std::vector<std::pair<int, int>>;

// An image of variant 12/4 (16 inputs): input 13, the first relay-module input, warns on cell
// 1; block 1 is an AND.
Image image12x4(std::uint8_t deviceByte) {
    // The device byte goes in through blankImage. With 16 inputs of four bytes each, input 13
    // starts at 4 * 12 and block 1 follows the inputs at 4 * 16.
    Image image = blankImage(deviceByte);
    image[4 * 12] = 0x41;
    image[4 * 16] = blockTypeCode(BlockType::And);
    return image;
}

TEST(DeviceRead, TakesTheDevicesImageAndNumber) {
    TransferRig rig;
    const Image image = image12x4(0x25);
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(image));

    // Line index 0 by default, so both requests go to address 1. Device byte 0x25 gives index 0x25
    // & 0x1F = 5, the acknowledgement bit 0x20 and title number 6.
    const TransferResult result = rig.read();

    EXPECT_EQ(result.outcome, TransferOutcome::Completed);
    EXPECT_EQ(result.lineIndex, 5);
    // Each request starts with its address and function code: 0x11 is the identification (17) and
    // 0x44 the image read (68), the same pairs the stop cases list.
    EXPECT_EQ(rig.port.writes,
              (std::vector<Bytes>{{0x01, 0x11, 0xC0, 0x2C}, {0x01, 0x44, 0x00, 0x13}}));
    EXPECT_EQ(rig.clock.sleeps, (std::vector<std::int64_t>{25, 50, 25}));
    EXPECT_EQ(rig.window.log, (Strings{"show 12/4, device 5, ack pressed, label slot 27",
                                       "title Программатор ДУН-7 устройство 6"}));
    EXPECT_TRUE(rig.ui.boxes.empty());
    ASSERT_TRUE(rig.window.shown);
    const DeviceScheme& shown = *rig.window.shown;
    EXPECT_EQ(shown.code, (VariantCode{12, 4}));
    EXPECT_EQ(shown.image, image);
    EXPECT_TRUE(shown.checked.notes.empty());
    EXPECT_EQ(shown.checked.scheme.deviceIndex, 5);
    EXPECT_EQ(shown.checked.scheme.inputs[12].signalByte, 0x41);
    EXPECT_EQ(shown.checked.scheme.blocks[0].blockType, blockTypeCode(BlockType::And));
    // A read sends nothing to the window's write side.
    EXPECT_FALSE(rig.window.sent);
}

// A reply of this family's kind that names no variant: the device is taken to be of the
// scheme's.
TEST(DeviceRead, IdentificationWithoutACodeReadsByTheSchemesVariant) {
    TransferRig rig;
    // Byte count 4 rather than 3, so the parser takes kind 0 but no code. The 24/8 bytes are
    // ignored and the {12, 4} that read() passes is used instead.
    queueReply(rig.port, withCrc({1, kFnIdentify, 4, 24, 8, 0, 0}));
    queueReply(rig.port, imageReply(image12x4(0x00)));

    EXPECT_EQ(rig.read().outcome, TransferOutcome::Completed);
    ASSERT_TRUE(rig.window.shown);
    EXPECT_EQ(rig.window.shown->code, (VariantCode{12, 4}));
    EXPECT_EQ(rig.window.shown->checked.scheme.inputs[12].signalByte, 0x41);
}

// One parametrised read: the variant the identification reports, a device byte holding the index
// in its low five bits and the acknowledgement in bit 0x20, and the expected boxes and
// acknowledgement part of the show line.
struct AckCase {
    std::string name;
    int codePart1;
    int codePart2;
    std::uint8_t deviceByte;
    bool repair;  // input 1 warns, but on no cell
    Strings boxes;
    std::string ackLine;
};

void PrintTo(const AckCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceReadAck : public testing::TestWithParam<AckCase> {};

// The label goes on the last input of the device's variant; a repair is reported and the
// button still shows the device's acknowledgement input.
TEST_P(DeviceReadAck, ShowsTheDevicesExternalAcknowledgement) {
    const AckCase& c = GetParam();
    TransferRig rig;
    Image image = blankImage(c.deviceByte);
    // Marks input 1 for repair; the note this produces is what gives the kRepaired box.
    if (c.repair) image[0] = 0x40;
    queueReply(rig.port, identifyReply(c.codePart1, c.codePart2));
    queueReply(rig.port, imageReply(image));

    const TransferResult result = rig.read();
    EXPECT_EQ(result.outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.boxTexts(), c.boxes);
    // For example 0xFE gives 30 and title number 31: the mask drops bits 5-7, so neither the
    // acknowledgement bit nor the spare bits reach the index.
    const int deviceIndex = c.deviceByte & 0x1F;
    EXPECT_EQ(result.lineIndex, deviceIndex);
    EXPECT_EQ(rig.window.log,
              (Strings{"show " + std::to_string(c.codePart1) + "/" + std::to_string(c.codePart2) +
                           ", device " + std::to_string(deviceIndex) + ", " + c.ackLine,
                       "title Программатор ДУН-7 устройство " + std::to_string(deviceIndex + 1)}));
}

const Strings kRepaired = {"при чтении БД обнаружены и исправлены ошибки"};

INSTANTIATE_TEST_SUITE_P(
    Variants, DeviceReadAck,
    testing::Values(AckCase{"Off", 12, 4, 0x05, false, {}, "ack released"},
                    AckCase{"SixCells", 6, 4, 0x20, false, {}, "ack pressed, label slot 27"},
                    AckCase{"AllSlots", 24, 8, 0x3E, false, {}, "ack pressed, label slot 31"},
                    // Bits 6-7 set beside the number and the acknowledgement.
                    AckCase{"SpareBits", 12, 4, 0xFE, false, {}, "ack pressed, label slot 27"},
                    AckCase{"NoRelayInputs", 12, 0, 0x20, false, {}, "ack pressed, label slot 11"},
                    AckCase{"AfterRepair", 12, 4, 0x25, true, kRepaired,
                            "ack pressed, label slot 27"}),
    [](const auto& info) { return info.param.name; });

TEST(DeviceRead, RepairIsReportedAsAnErrorAfterTheSchemeIsShown) {
    TransferRig rig;
    Image image = image12x4(0x25);
    image[4 * 2] = 0x40;  // input 3 warns, but on no cell
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(image));

    // The repair does not stop the read: the outcome is Completed and the scheme is shown, with
    // the error box on top.
    EXPECT_EQ(rig.read().outcome, TransferOutcome::Completed);

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
    ASSERT_TRUE(rig.window.shown);
    EXPECT_EQ(rig.window.shown->checked.notes.size(), 1u);
    // The checked scheme carries the repaired value for input 3, while the shown image below keeps
    // the device's byte.
    EXPECT_EQ(rig.window.shown->checked.scheme.inputs[2].signalByte, 0x00);
    // The window has what the device holds, unrepaired, beside it.
    EXPECT_EQ(rig.window.shown->image, image);
}

struct StopCase {
    std::string name;
    std::vector<Bytes> replies;  // then silence
    TransferOutcome outcome;
    Requests requests;
    Strings boxes;
    Strings windowLog;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceReadStop : public testing::TestWithParam<StopCase> {};

// Whatever stops a read before the image is unpacked leaves the scheme and the line address
// as they were.
TEST_P(DeviceReadStop, LeavesTheSchemeUntouched) {
    const StopCase& c = GetParam();
    TransferRig rig;
    // One attempt per stage, so each request appears once in the expected list and a silent or bad
    // reply ends the read at once.
    rig.link.stage1Attempts = 1;
    rig.link.stage2Attempts = 1;
    for (const Bytes& reply : c.replies) queueReply(rig.port, reply);

    // Line index 2 addresses device 3, which the box texts name. The result keeps 2 because no
    // image was unpacked.
    const TransferResult result = rig.read(2);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.lineIndex, 2);
    EXPECT_EQ(rig.requests(), c.requests);
    EXPECT_EQ(rig.boxTexts(), c.boxes);
    EXPECT_EQ(rig.window.log, c.windowLog);
    EXPECT_FALSE(rig.window.shown);
}

Bytes withBadCrc(Bytes frame) {
    // Flipping every bit of the last byte spoils the checksum but keeps the frame length.
    frame.back() ^= 0xFF;
    return frame;
}

const std::string kSilent = "устройство 3 COM1 не отвечает на запрос";

// Identification failures stop after the single request 17. BadImageCrc and NoSuchVariant reach
// the image request (68), and a refused variant shows no box, only the window's refuse entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceReadStop,
    testing::Values(
        StopCase{"SilentAtIdentify", {}, TransferOutcome::LinkFailed, {{3, 17}}, {kSilent}, {}},
        StopCase{"BadImageCrc",
                 {identifyReply(12, 4), withBadCrc(imageReply(image12x4(0x25)))},
                 TransferOutcome::LinkFailed,
                 {{3, 17}, {3, 68}},
                 {"устройство 3 COM1 ошибка контрольной суммы"},
                 {}},
        StopCase{"ForeignKind",
                 {foreignIdentifyReply()},
                 TransferOutcome::ForeignDevice,
                 {{3, 17}},
                 {"устройство 3 - не ДУН\nДанные не считаны"},
                 {}},
        StopCase{"OtherKindCode",
                 {identifyReply(12, 4, 5)},
                 TransferOutcome::ForeignDevice,
                 {{3, 17}},
                 {"устройство 3 - не ДУН\nДанные не считаны"},
                 {}},
        // 12/16 is no variant: the window's create command refuses it on the field, which
        // then shows the scheme's code again.
        StopCase{"NoSuchVariant",
                 {identifyReply(12, 16), imageReply(image12x4(0x25))},
                 TransferOutcome::VariantRefused,
                 {{3, 17}, {3, 68}},
                 {},
                 {"refuse 12/16"}}),
    [](const auto& info) { return info.param.name; });

// A foreign identification ends the read with a warning box; the window is neither shown a scheme
// nor given a title.
TEST(DeviceRead, ForeignDeviceWarningIsAWarningBox) {
    TransferRig rig;
    queueReply(rig.port, foreignIdentifyReply());

    EXPECT_EQ(rig.read().outcome, TransferOutcome::ForeignDevice);

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(rig.window.log.empty());
}

}  // namespace
}  // namespace dun7::test
