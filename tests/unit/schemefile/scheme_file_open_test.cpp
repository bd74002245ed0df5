#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "scheme_file_rig.h"
#include "schemefile/scheme_file_messages.h"

namespace dun7::test {
namespace {

namespace text = scheme_file_text;

// 12/4: 16 inputs, inputs 13..16 in slots 24..27.
SchemeFileContents labelledScheme(std::uint8_t deviceByte) {
    SchemeFileContents file = blankScheme(12, 4, deviceByte);
    putBytes(file, 4 * 2, {0x65, 0x03, 0x00, 0x85});  // input 3: warning, НР, cell 5, delay 5 s
    file.labels.inputs[0] = "Вход один";
    file.labels.inputs[12] = "Насос";
    file.labels.outputs[3] = "Сирена";
    return file;
}

void writeScheme(const fs::path& path, const SchemeFileContents& file) {
    writeBytes(path, encodeSchemeFile(file));
}

TEST(SchemeFileOpen, LoadsRecordsLabelsDeviceNumberAndExternalAcknowledgement) {
    TempDir dir;
    const fs::path path = dir / "scheme.dun";
    SchemeFileContents file = labelledScheme(0x25);
    file.image[kDeviceByteOffset] = 0x00;  // the header's device byte is the one that counts
    writeScheme(path, file);
    FileRig rig;
    rig.model.modified = 1;

    EXPECT_TRUE(rig.open(path));

    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.edit1.text(), "12");
    EXPECT_EQ(rig.edit2.text(), "4");
    EXPECT_EQ(rig.model.schemeCreated, 1);
    EXPECT_EQ(rig.model.modified, 1);
    EXPECT_EQ(rig.model.slotRecords[2], (SignalRecord{0x65, 0x03, 0x00, 0x85}));
    EXPECT_EQ(rig.grid.signalCells[2].caption, "пред.");
    EXPECT_EQ(rig.grid.labelPanels[0].caption, "Вход один");
    EXPECT_EQ(rig.grid.labelPanels[24].caption, "Насос");
    EXPECT_EQ(rig.grid.labelPanels[12].caption, "          ");  // slot 12 is empty in 12/4
    EXPECT_EQ(rig.grid.outputLabelPanels[3].caption, "Сирена");

    EXPECT_EQ(rig.model.deviceByte(), 0x25);
    EXPECT_EQ(rig.model.deviceIndex, 5);
    EXPECT_EQ(rig.model.portDeviceIndex, 5);
    EXPECT_EQ(rig.grid.control(StripControl::CBoxUstr).caption, "6");
    EXPECT_EQ(rig.grid.control(StripControl::CBoxUstrZ).caption, "6");
    EXPECT_TRUE(rig.grid.control(StripControl::PVnKvit).down);
    const GridElement& ackLabel = rig.grid.heading(Heading::Label13);
    EXPECT_TRUE(ackLabel.visible);
    EXPECT_EQ(ackLabel.host, GridHost::PanDv);
    EXPECT_EQ(ackLabel.top, design::rowTop(27) + 12);  // input 16 sits in slot 27

    EXPECT_EQ(rig.window.title, text::kTitlePrefix + path.string());
    EXPECT_EQ(rig.commands.currentFileName(), path.string());
}

TEST(SchemeFileOpen, AfterARepairReportsItAndStillAppliesLabelsAndAcknowledgement) {
    TempDir dir;
    const fs::path path = dir / "repaired.dun";
    SchemeFileContents file = labelledScheme(0x25);
    const std::size_t block2 = 4 * 16 + 9;
    putBytes(file, block2, {0x07, 0x81, 0x82, 0, 0, 0, 0, 0, 0});
    writeScheme(path, file);
    FileRig rig;

    EXPECT_TRUE(rig.open(path));

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "при чтении БД обнаружены и исправлены ошибки");
    EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.model.blockRecords[1], BlockRecord{});
    EXPECT_EQ(rig.model.modified, 0);
    EXPECT_EQ(rig.grid.labelPanels[24].caption, "Насос");
    EXPECT_EQ(rig.grid.outputLabelPanels[3].caption, "Сирена");
    EXPECT_TRUE(rig.grid.control(StripControl::PVnKvit).down);
    EXPECT_TRUE(rig.grid.heading(Heading::Label13).visible);
}

// Five bits can carry device number 32, which no request reaches: the open repairs it to
// device 1 like any other record, so the boxes show what a save or a write then uses. The
// external acknowledgement beside it stays.
TEST(SchemeFileOpen, DeviceNumber32IsRepairedToDevice1) {
    TempDir dir;
    const fs::path path = dir / "device32.dun";
    writeScheme(path, labelledScheme(0x3F));
    FileRig rig;

    EXPECT_TRUE(rig.open(path));

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "при чтении БД обнаружены и исправлены ошибки");
    EXPECT_EQ(rig.model.repairNotes,
              std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1"});
    EXPECT_EQ(rig.model.deviceIndex, 0);
    EXPECT_EQ(rig.model.portDeviceIndex, 0);
    EXPECT_EQ(rig.model.deviceByte(), 0x20);
    EXPECT_EQ(rig.grid.control(StripControl::CBoxUstr).caption, "1");
    EXPECT_EQ(rig.grid.control(StripControl::CBoxUstrZ).caption, "1");
    EXPECT_TRUE(rig.grid.control(StripControl::PVnKvit).down);
}

// What an open must not change when it refuses a file.
auto observable(const FileRig& rig) {
    const TProgDunClass& m = rig.model;
    return std::make_tuple(snapshot(rig.grid), rig.grid.control(StripControl::PVnKvit).down,
                           rig.grid.control(StripControl::CBoxUstr).caption, m.codePart1(),
                           m.codePart2(), m.inputCount(), m.slotRecords, m.blockRecords, m.image,
                           m.processingFlags, m.deviceIndex, m.portDeviceIndex, m.errorsCorrected,
                           m.modified, m.schemeCreated, rig.edit1.text(), rig.edit2.text(),
                           rig.window.title, rig.commands.currentFileName());
}

TEST(SchemeFileOpen, RefusesAFileThatIsNoSchemeFileBeforeChangingAnything) {
    const Bytes whole = encodeSchemeFile(labelledScheme(0x03));  // 12/4: 529 bytes
    Bytes cut(whole.begin(), whole.end() - 10);
    Bytes noVariant = whole;
    noVariant[2] = 5;
    const struct {
        const char* name;
        std::optional<Bytes> bytes;  // nothing: no such file
        const char* message;
        const char* details;
    } cases[] = {
        {"cut short", cut, text::kNotSchemeFile, ""},
        {"no variant code", noVariant, text::kNotSchemeFile, ""},
        {"empty", Bytes{}, text::kNotSchemeFile, ""},
        {"missing", std::nullopt, text::kCannotOpen, "файл не существует"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "file.dun";
        if (c.bytes) writeBytes(path, *c.bytes);
        FileRig rig;
        rig.create(24, 8);
        rig.model.slotRecords[3] = {0x43, 0x01, 0x02, 0x03};
        rig.model.setInputLabel(rig.model.inputOfSlot(3), "keep");
        rig.model.modified = 1;
        rig.model.errorsCorrected = 1;
        const auto before = observable(rig);

        EXPECT_FALSE(rig.open(path));

        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, c.message);
        EXPECT_EQ(rig.ui.boxes[0].details, c.details);
        EXPECT_EQ(rig.ui.boxes[0].caption, "Открытие файла");
        EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
        EXPECT_TRUE(observable(rig) == before);
    }
}

// Only a regular file is opened: a FIFO would hold the window until someone writes to it.
TEST(SchemeFileOpen, RefusesWhatIsNoRegularFileWithoutWaiting) {
    TempDir dir;
    const fs::path fifo = dir / "fifo.dun";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* details;
    } cases[] = {{fifo, "это не обычный файл"},
                 {dir.path(), "это папка, а не файл"},
                 {"/dev/zero", "это не обычный файл"}};
    for (const auto& [path, details] : cases) {
        SCOPED_TRACE(path.string());
        FileRig rig;
        rig.create(12, 4);
        const auto before = observable(rig);
        EXPECT_FALSE(rig.open(path));
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, text::kCannotOpen);
        EXPECT_EQ(rig.ui.boxes[0].details, details);
        EXPECT_TRUE(observable(rig) == before);
    }
}

TEST(SchemeFileOpen, ACancelledDialogChangesNothing) {
    FileRig rig;
    rig.create(12, 4);
    const auto before = observable(rig);
    EXPECT_FALSE(rig.commands.OpenFileClick());
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_TRUE(observable(rig) == before);
}

TEST(SchemeFileOpen, WhatASaveWritesOpensToTheSameScheme) {
    TempDir dir;
    const fs::path path = dir / "round.dun";
    FileRig saver;
    saver.create(24, 62);  // 28 inputs, both relay modules
    saver.model.slotRecords[0] = {0xA1, 0x0F, 0x00, 0x4A};
    saver.model.slotRecords[24] = {0x62, 0x00, 0x05, 0x03};
    saver.model.blockRecords[0] = {3, {{{0x81}, {0x02}, {0xC2}, {0}}}, {0xC7, 0x00, 0x08, 0x81}};
    saver.model.processingFlags[0] = 1;
    saver.model.processingFlags[27] = 1;
    saver.model.rebuildProcessingMask();
    saver.model.deviceIndex = 30;
    saver.model.setInputLabel(saver.model.inputOfSlot(27), "последний");
    saver.model.setOutputLabel(11, "МР2-4");
    saver.model.modified = 1;
    ASSERT_TRUE(saver.save(path));

    FileRig opener;
    opener.open(path);

    EXPECT_TRUE(opener.ui.boxes.empty());
    EXPECT_EQ(opener.model.slotRecords, saver.model.slotRecords);
    EXPECT_EQ(opener.model.blockRecords, saver.model.blockRecords);
    EXPECT_EQ(opener.model.processingFlags, saver.model.processingFlags);
    EXPECT_EQ(opener.model.deviceIndex, 30);
    EXPECT_FALSE(opener.grid.control(StripControl::PVnKvit).down);
    EXPECT_FALSE(opener.grid.heading(Heading::Label13).visible);
    EXPECT_EQ(opener.grid.labelPanels[27].caption, "последний");
    EXPECT_EQ(opener.grid.outputLabelPanels[11].caption, "МР2-4");
}

}  // namespace
}  // namespace dun7::test
