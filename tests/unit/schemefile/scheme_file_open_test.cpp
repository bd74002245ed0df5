/*
 * Drives the open command through FileRig: each test writes bytes to a temporary path, queues that
 * path as the open dialog's answer, then checks the message boxes, the FakeFileWindow fields and
 * the grid projected from the document's scheme. A good open must take the device number and
 * external acknowledgement from the header byte, place labels by slot and report any repair in one
 * error box. A refused open must show one warning and leave every observable value as it was. The
 * last test opens what a save wrote and compares the scheme parts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "model/scheme_editing.h"
#include "scheme_file_rig.h"
#include "schemefile/scheme_file_messages.h"

namespace dun7::test {
namespace {

namespace text = scheme_file_text;

// 12/4: 16 inputs, inputs 13..16 in slots 24..27.
SchemeFileContents labelledScheme(std::uint8_t deviceByte) {
    SchemeFileContents file = blankScheme(12, 4, deviceByte);
    // The record goes to image offset 8 because each input record takes 4 bytes, so index 2 is
    // input 3.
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
    // Zeroing the image copy while the header keeps 0x25 makes the expected device index 5 prove
    // which of the two bytes the open reads.
    file.image[kDeviceByteOffset] = 0x00;  // the header's device byte is the one that counts
    writeScheme(path, file);
    FileRig rig;
    rig.edit([](Scheme&) {});  // data changed before the open

    EXPECT_TRUE(rig.open(path));

    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.window.edit1, "12");
    EXPECT_EQ(rig.window.edit2, "4");
    EXPECT_TRUE(rig.window.document.schemeCreated());
    EXPECT_TRUE(rig.window.document.modified());
    EXPECT_EQ(rowRecord(rig.scheme(), 2), (SignalRecord{0x65, 0x03, 0x00, 0x85}));
    const GridState grid = rig.grid();
    EXPECT_EQ(grid.signalCells[2].caption, "пред.");
    EXPECT_EQ(grid.labelPanels[0].caption, "Вход один");
    // Label index 12 is input 13, which 12/4 puts in slot 24, so the panel is looked up by slot
    // and not by input.
    EXPECT_EQ(grid.labelPanels[24].caption, "Насос");
    // Ten blanks is what a panel shows when no input occupies its slot.
    EXPECT_EQ(grid.labelPanels[12].caption, "          ");  // slot 12 is empty in 12/4
    EXPECT_EQ(grid.outputLabelPanels[3].caption, "Сирена");

    EXPECT_EQ(fileOf(rig.scheme()).deviceByte, 0x25);
    EXPECT_EQ(rig.scheme().deviceIndex, 5);
    EXPECT_EQ(rig.window.document.fileName(), path.string());
    // Both device controls show the number, one more than the stored index 5.
    EXPECT_EQ(grid.control(StripControl::CBoxUstr).caption, "6");
    EXPECT_EQ(grid.control(StripControl::CBoxUstrZ).caption, "6");
    // The button is down because 0x25 carries the external acknowledgement bit next to index 5,
    // the same byte a save writes for index 5 with acknowledgement.
    EXPECT_TRUE(grid.control(StripControl::PVnKvit).down);
    const GridElement& ackLabel = grid.heading(Heading::Label13);
    EXPECT_TRUE(ackLabel.visible);
    EXPECT_EQ(ackLabel.host, GridHost::PanDv);
    EXPECT_EQ(ackLabel.top, design::rowTop(27) + 12);  // input 16 sits in slot 27

    // The title is the fixed prefix followed by the full path, and the commands keep that path as
    // their current file name.
    EXPECT_EQ(rig.window.title, text::kTitlePrefix + path.string());
    EXPECT_EQ(rig.commands.currentFileName(), path.string());
}

TEST(SchemeFileOpen, AfterARepairReportsItAndStillAppliesLabelsAndAcknowledgement) {
    TempDir dir;
    const fs::path path = dir / "repaired.dun";
    SchemeFileContents file = labelledScheme(0x25);
    // With 16 input records of 4 bytes and one 9-byte block before it, block 2 starts at image
    // offset 73.
    const std::size_t block2 = 4 * 16 + 9;
    putBytes(file, block2, {0x07, 0x81, 0x82, 0, 0, 0, 0, 0, 0});
    writeScheme(path, file);
    FileRig rig;

    EXPECT_TRUE(rig.open(path));

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "при чтении БД обнаружены и исправлены ошибки");
    EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
    // The repair leaves block 2 as an empty record, so blocks[1] equals a default BlockRecord.
    EXPECT_EQ(rig.scheme().blocks[1], BlockRecord{});
    // After a repaired open the document does not count as modified.
    EXPECT_FALSE(rig.window.document.modified());
    const GridState grid = rig.grid();
    EXPECT_EQ(grid.labelPanels[24].caption, "Насос");
    EXPECT_EQ(grid.outputLabelPanels[3].caption, "Сирена");
    EXPECT_TRUE(grid.control(StripControl::PVnKvit).down);
    EXPECT_TRUE(grid.heading(Heading::Label13).visible);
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
    EXPECT_EQ(rig.window.repairs,
              std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1"});
    // The low five bits of 0x3F give index 31; the repair turns it into index 0, which the boxes
    // show as "1".
    EXPECT_EQ(rig.scheme().deviceIndex, 0);
    // 0x20 is index 0 with only the acknowledgement bit left, so the repair changes the number and
    // keeps the acknowledgement.
    EXPECT_EQ(fileOf(rig.scheme()).deviceByte, 0x20);
    const GridState grid = rig.grid();
    EXPECT_EQ(grid.control(StripControl::CBoxUstr).caption, "1");
    EXPECT_EQ(grid.control(StripControl::CBoxUstrZ).caption, "1");
    EXPECT_TRUE(grid.control(StripControl::PVnKvit).down);
}

// What an open must not change when it refuses a file.
auto observable(const FileRig& rig) {
    // Every value an open could touch is gathered into one tuple, so a single == after a refusal
    // shows that none of them changed.
    const SchemeDocument& d = rig.window.document;
    return std::make_tuple(snapshot(rig.grid()), d.scheme(), d.selection(), d.fileName(),
                           d.modified(), d.schemeCreated(), rig.window.edit1, rig.window.edit2,
                           rig.window.repairs, rig.window.title, rig.commands.currentFileName());
}

TEST(SchemeFileOpen, RefusesAFileThatIsNoSchemeFileBeforeChangingAnything) {
    // Encoding 12/4 gives 369 fixed bytes plus 16 labels of 10 bytes, which is 529.
    const Bytes whole = encodeSchemeFile(labelledScheme(0x03));  // 12/4: 529 bytes
    // Dropping the last 10 bytes leaves 519, a length that does not fit the 12/4 variant named in
    // the header.
    Bytes cut(whole.begin(), whole.end() - 10);
    Bytes noVariant = whole;
    // Byte 2 holds code part 2, so this header names 12/5, which the case treats as no variant.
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
        // In the missing case nothing is written, so the path does not exist.
        if (c.bytes) writeBytes(path, *c.bytes);
        FileRig rig;
        // A 24/8 scheme with an edited record, a label and an earlier repair note gives a refused
        // open something it could wrongly reset.
        rig.create(24, 8);
        rig.edit([](Scheme& s) {
            s.inputs[s.inputOfSlot(3)] = {0x43, 0x01, 0x02, 0x03};
            s.inputLabels[s.inputOfSlot(3)] = "keep";
        });
        rig.window.repairs = {"earlier repair"};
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
    // Opening a FIFO for reading waits for a writer, so this test would hang if the open did not
    // check the file type first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* details;
    } cases[] = {{fifo, "это не обычный файл"},
                 {dir.path(), "это папка, а не файл"},
                 {"/dev/zero", "это не обычный файл"}};
    // /dev/zero is a character device; it is refused like the FIFO with the same detail, while the
    // folder gets its own detail text.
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

// No answer is queued, so the fake dialog returns nothing, which counts as cancelled; the command
// returns false and shows no box.
TEST(SchemeFileOpen, ACancelledDialogChangesNothing) {
    FileRig rig;
    rig.create(12, 4);
    const auto before = observable(rig);
    EXPECT_FALSE(rig.commands.OpenFileClick());
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_TRUE(observable(rig) == before);
}

// A 24/62 scheme, edited in input records, a block, processing flags, device index and labels, is
// saved by one rig and opened by another.
TEST(SchemeFileOpen, WhatASaveWritesOpensToTheSameScheme) {
    TempDir dir;
    const fs::path path = dir / "round.dun";
    FileRig saver;
    saver.create(24, 62);  // 28 inputs, both relay modules
    saver.edit([](Scheme& s) {
        s.inputs[s.inputOfSlot(0)] = {0xA1, 0x0F, 0x00, 0x4A};
        s.inputs[s.inputOfSlot(24)] = {0x62, 0x00, 0x05, 0x03};
        s.blocks[0] = {3, {{{0x81}, {0x02}, {0xC2}, {0}}}, {0xC7, 0x00, 0x08, 0x81}};
        s.processing[0] = true;
        s.processing[27] = true;
        // Index 30 is the highest that passes the open unrepaired, since 32 is the number the
        // repair replaces.
        s.deviceIndex = 30;
        s.inputLabels[s.inputOfSlot(27)] = "последний";
        s.outputLabels[11] = "МР2-4";
    });
    ASSERT_TRUE(saver.save(path));

    FileRig opener;
    // The result is not checked here; the empty box list and the compared parts show the open
    // succeeded.
    opener.open(path);

    EXPECT_TRUE(opener.ui.boxes.empty());
    EXPECT_EQ(opener.scheme().inputs, saver.scheme().inputs);
    EXPECT_EQ(opener.scheme().blocks, saver.scheme().blocks);
    EXPECT_EQ(opener.scheme().processing, saver.scheme().processing);
    EXPECT_EQ(opener.scheme().deviceIndex, 30);
    const GridState grid = opener.grid();
    // The acknowledgement was never set, so after the open its button is up and Label13 is hidden.
    EXPECT_FALSE(grid.control(StripControl::PVnKvit).down);
    EXPECT_FALSE(grid.heading(Heading::Label13).visible);
    EXPECT_EQ(grid.labelPanels[27].caption, "последний");
    EXPECT_EQ(grid.outputLabelPanels[11].caption, "МР2-4");
}

}  // namespace
}  // namespace dun7::test
