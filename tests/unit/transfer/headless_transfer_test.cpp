#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/headless_transfer_window.h"
#include "transfer_rig.h"

namespace dun7::test {
namespace {

// The commands as the command-line tool runs them: the scheme a read gives is what the next
// write sends.
struct HeadlessRig {
    FakeClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    HeadlessTransferWindow window;
    DeviceTransfer transfer{link, ui, window};

    HeadlessRig() { port.clock = &clock; }

    TransferResult read(int lineIndex = 0) { return transfer.InPortClick(lineIndex, {}); }
    // Writes back what the last read gave, as unchanged data, to where the device answers now.
    TransferResult writeBack(const TransferResult& read) {
        window.toSend = SchemeToSend{window.read->checked.scheme, read.lineIndex, false};
        return transfer.OutPortClick(1);
    }

    // The image of the last write request.
    Image writtenImage() const {
        Image image{};
        const Bytes& frame = port.writes.back();
        std::copy_n(frame.begin() + 2, kImageSize, image.begin());
        return image;
    }
};

// Variant 12/4 with something in every part of the image: input 1 warns on cell 1 and switches
// output 2 of "МР №1" after 5 s with blocking; input 13 (a relay-module input) is normally open;
// block 1 ANDs input 1 with the inverted output of block 2; inputs 1 and 13 are processed.
Image consistentImage(std::uint8_t deviceByte) {
    Image image = blankImage(deviceByte);
    putBytes(image, 0, {0x41, 0x02, 0x00, 0x85});
    image[4 * 12] = 0x20;
    putBytes(image, 4 * 16, {blockTypeCode(BlockType::And), 0x81, 0x42});
    putBytes(image, kProcessingMaskOffset, {0x01, 0x10});
    return image;
}

// Reading a device and writing the result back gives the device exactly what it held.
TEST(HeadlessTransfer, ReadThenWriteReturnsTheDevicesImage) {
    HeadlessRig rig;
    const Image image = consistentImage(0x25);
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(image));

    const TransferResult read = rig.read();
    ASSERT_EQ(read.outcome, TransferOutcome::Completed);
    EXPECT_TRUE(rig.ui.boxes.empty());
    ASSERT_TRUE(rig.window.read);
    const Scheme& scheme = rig.window.read->checked.scheme;
    EXPECT_EQ(scheme.code, (VariantCode{12, 4}));
    EXPECT_EQ(scheme.deviceIndex, 5);
    EXPECT_EQ(read.lineIndex, 5);
    EXPECT_TRUE(scheme.externalAck);
    EXPECT_EQ(rig.window.title, "Программатор ДУН-7 устройство 6");

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};  // send unchanged data, no confirmation
    ASSERT_EQ(rig.writeBack(read).outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.writtenImage(), image);
    EXPECT_EQ(rig.window.sent, image);
    EXPECT_EQ(rig.port.writes.back()[0], 6);
    EXPECT_EQ(rig.window.portDeviceBox, 5);
}

// A repaired read keeps the device's external acknowledgement, so the next write does not
// switch it off in the device.
TEST(HeadlessTransfer, RepairedReadKeepsTheExternalAcknowledgement) {
    HeadlessRig rig;
    Image image = consistentImage(0x25);
    image[4 * 2] = 0x40;  // input 3 warns, but on no cell
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(image));

    const TransferResult read = rig.read();
    ASSERT_EQ(read.outcome, TransferOutcome::Completed);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "при чтении БД обнаружены и исправлены ошибки");
    EXPECT_EQ(rig.window.read->checked.notes.size(), 1u);
    EXPECT_TRUE(rig.window.read->checked.scheme.externalAck);

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(rig.writeBack(read).outcome, TransferOutcome::Completed);
    image[4 * 2] = 0x00;
    EXPECT_EQ(rig.writtenImage(), image);
}

// A device whose image carries device number 32 answers at an address no request names after
// a write of that image: the read repairs the number to 1 like any other record, and the
// write that follows gives the device number 1, not 32.
TEST(HeadlessTransfer, DeviceNumber32ReadIsRepairedBeforeItCanBeWrittenBack) {
    HeadlessRig rig;
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(consistentImage(0x3F)));

    const TransferResult read = rig.read(6);
    ASSERT_EQ(read.outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.window.read->checked.notes,
              std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1"});
    EXPECT_EQ(read.lineIndex, 0);
    EXPECT_EQ(rig.window.title, "Программатор ДУН-7 устройство 1");
    EXPECT_TRUE(rig.window.read->checked.scheme.externalAck);

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(rig.writeBack(read).outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.port.writes.back()[0], 1);
    EXPECT_EQ(rig.writtenImage()[kDeviceByteOffset], 0x20);
}

// A scheme loaded from a file: a write carries its code, device number and external
// acknowledgement, whatever the line address.
TEST(HeadlessTransfer, WriteSendsTheSchemeItIsGiven) {
    HeadlessRig rig;
    Scheme scheme;
    scheme.code = {24, 8};
    scheme.deviceIndex = 3;
    scheme.externalAck = true;
    rig.window.toSend = SchemeToSend{scheme, 0, true};
    queueReply(rig.port, identifyReply(24, 8));
    rig.ui.answers = {MsgAnswer::No};

    EXPECT_EQ(rig.transfer.OutPortClick(1).outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.port.writes.back()[0], 1);
    EXPECT_EQ(rig.writtenImage()[kDeviceByteOffset], 0x23);
    EXPECT_EQ(rig.window.portDeviceBox, 3);
}

// Without a scheme to send, the tool's write stops before anything goes out.
TEST(HeadlessTransfer, NothingToSendSendsNothing) {
    HeadlessRig rig;
    EXPECT_EQ(rig.transfer.OutPortClick(1).outcome, TransferOutcome::NotStarted);
    EXPECT_TRUE(rig.port.writes.empty());
    EXPECT_TRUE(rig.ui.boxes.empty());
}

}  // namespace
}  // namespace dun7::test
