#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/headless_transfer_window.h"
#include "transfer_rig.h"

namespace dun7::test {
namespace {

// The commands as the command-line tool runs them: a real model without a grid.
struct HeadlessRig {
    FakeClock clock;
    ScriptedPort port;
    ScriptedUi ui;
    TComPortClass link{port, clock, ui};
    TProgDunClass model;
    HeadlessTransferWindow window;
    DeviceTransfer transfer;

    explicit HeadlessRig(void (*prepare)(TProgDunClass&) = nullptr)
        : window(prepared(model, prepare, ui)), transfer(model, link, ui, window) {
        port.clock = &clock;
    }

    static TProgDunClass& prepared(TProgDunClass& model, void (*prepare)(TProgDunClass&), Ui& ui) {
        model.ui = &ui;
        model.accessLevel = 1;
        if (prepare) prepare(model);
        return model;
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

    ASSERT_EQ(rig.transfer.InPortClick().outcome, TransferOutcome::Completed);
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.model.schemeCreated, 1);
    EXPECT_EQ(rig.model.codePart1(), 12);
    EXPECT_EQ(rig.model.codePart2(), 4);
    EXPECT_EQ(rig.window.portDeviceBox, 5);
    EXPECT_EQ(rig.window.schemeDeviceBox, 5);
    EXPECT_TRUE(rig.model.externalAck());
    EXPECT_EQ(rig.window.title, "Программатор ДУН-7 устройство 6");

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};  // send unchanged data, no confirmation
    ASSERT_EQ(rig.transfer.OutPortClick().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.writtenImage(), image);
    EXPECT_EQ(rig.port.writes.back()[0], 6);
}

// A repaired read keeps the device's external acknowledgement, so the next write does not
// switch it off in the device.
TEST(HeadlessTransfer, RepairedReadKeepsTheExternalAcknowledgement) {
    HeadlessRig rig;
    rig.model.errorsCorrected = 1;
    rig.model.repairNotes = {"left over"};
    Image image = consistentImage(0x25);
    image[4 * 2] = 0x40;  // input 3 warns, but on no cell
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(image));

    ASSERT_EQ(rig.transfer.InPortClick().outcome, TransferOutcome::Completed);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "при чтении БД обнаружены и исправлены ошибки");
    EXPECT_EQ(rig.model.repairNotes.size(), 1u);
    EXPECT_TRUE(rig.model.externalAck());

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(rig.transfer.OutPortClick().outcome, TransferOutcome::Completed);
    image[4 * 2] = 0x00;
    EXPECT_EQ(rig.writtenImage(), image);
}

// A device whose image carries device number 32 answers at an address no request names after
// a write of that image: the read repairs the number to 1 like any other record, and the
// write that follows gives the device number 1, not 32.
TEST(HeadlessTransfer, DeviceNumber32ReadIsRepairedBeforeItCanBeWrittenBack) {
    HeadlessRig rig;
    rig.model.portDeviceIndex = 6;
    queueReply(rig.port, identifyReply(12, 4));
    queueReply(rig.port, imageReply(consistentImage(0x3F)));

    ASSERT_EQ(rig.transfer.InPortClick().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.model.repairNotes,
              std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1"});
    EXPECT_EQ(rig.window.portDeviceBox, 0);
    EXPECT_EQ(rig.window.schemeDeviceBox, 0);
    EXPECT_EQ(rig.window.title, "Программатор ДУН-7 устройство 1");
    EXPECT_TRUE(rig.model.externalAck());

    queueReply(rig.port, identifyReply(12, 4));
    rig.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(rig.transfer.OutPortClick().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.port.writes.back()[0], 1);
    EXPECT_EQ(rig.writtenImage()[kDeviceByteOffset], 0x20);
}

// A scheme loaded from a file: the window starts from the model's code and numbers, and a
// write carries them with the model's external acknowledgement.
TEST(HeadlessTransfer, WriteStartsFromTheLoadedScheme) {
    HeadlessRig rig([](TProgDunClass& model) {
        model.setCodePart1(24);
        model.setCodePart2(8);
        model.deriveDimensions();
        model.schemeCreated = 1;
        model.modified = 1;
        model.portDeviceIndex = 0;
        model.deviceIndex = 3;
        model.setDeviceByte(0x23);
        model.showExternalAckState(true);
    });
    EXPECT_EQ(rig.model.codePart1(), 24);
    EXPECT_EQ(rig.model.codePart2(), 8);
    EXPECT_TRUE(rig.model.externalAck());
    queueReply(rig.port, identifyReply(24, 8));
    rig.ui.answers = {MsgAnswer::No};

    EXPECT_EQ(rig.transfer.OutPortClick().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.port.writes.back()[0], 1);
    EXPECT_EQ(rig.writtenImage()[kDeviceByteOffset], 0x23);
    EXPECT_EQ(rig.window.portDeviceBox, 3);
}

}  // namespace
}  // namespace dun7::test
