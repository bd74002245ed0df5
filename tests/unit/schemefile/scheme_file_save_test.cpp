/*
 * Drives the save command through FileRig and reads back the written bytes: a 4-byte header, then
 * the image, whose input records take 4 bytes each, then 10-byte input labels from offset 209 in
 * input order and output labels in the last 160 bytes. A file therefore holds 369 + 10 × input
 * count bytes. Further tests cover failed writes that must keep the old file and the modified
 * flag, file names checked in the dialog loop, the refusals and questions asked before any dialog,
 * and labels or acknowledgement set by editing commands with no grid drawn.
 */
#include <gtest/gtest.h>

#include "model/scheme_editing.h"
#include "scheme_file_rig.h"
#include "schemefile/label_entry.h"
#include "schemefile/scheme_file_messages.h"

namespace dun7::test {
namespace {

namespace text = scheme_file_text;

std::string labelAt(const Bytes& file, std::size_t at) {
    LabelEntry entry;
    // A LabelEntry-sized run of bytes at the given offset is copied out and decoded, so callers
    // compare text rather than raw bytes.
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), entry.size(), entry.begin());
    return decodeLabel(entry);
}

TEST(SchemeFileSave, WritesTheLayoutWithLabelsInInputOrder) {
    // Slot 24 holds the first relay-module input: input 7 of 6/6, input 25 of 24/8.
    const struct {
        int part1, part2;
        std::size_t size;
        int inputInSlot24;
    } cases[] = {{6, 6, 449, 6}, {24, 8, 689, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.part1) + "/" + std::to_string(c.part2));
        TempDir dir;
        FileRig rig;
        rig.create(c.part1, c.part2);
        rig.edit([](Scheme& s) {
            s.deviceIndex = 5;
            s.externalAck = true;
            s.inputs[s.inputOfSlot(24)] = {0x42, 0x01, 0x00, 0x85};
            s.inputLabels[s.inputOfSlot(0)] = "first";
            s.inputLabels[s.inputOfSlot(24)] = "Насос №1";
            s.outputLabels[9] = "МР2 вых2";
        });

        const fs::path target = dir / "scheme.dun";
        ASSERT_TRUE(rig.save(target));

        const Bytes file = readBytes(target);
        ASSERT_EQ(file.size(), c.size);
        // The header is a zero byte, both variant code parts, then the device byte, where 0x25 is
        // index 5 with the acknowledgement bit.
        EXPECT_EQ(file[0], 0);
        EXPECT_EQ(file[1], c.part1);
        EXPECT_EQ(file[2], c.part2);
        EXPECT_EQ(file[3], 0x25);
        // The image starts at file offset 4, so its device byte sits at 4 + kDeviceByteOffset and
        // must match the header.
        EXPECT_EQ(file[3], file[4 + kDeviceByteOffset]);
        // Records follow the 4 header bytes at 4 per input, so for 6/6 input index 6 lands at
        // offset 28.
        const std::size_t record = 4 + 4 * static_cast<std::size_t>(c.inputInSlot24);
        EXPECT_EQ(Bytes(file.begin() + record, file.begin() + record + 4),
                  (Bytes{0x42, 0x01, 0x00, 0x85}));
        EXPECT_EQ(labelAt(file, 209), "first");
        // Labels are stored by input, so slot 24's label sits at 209 + 10 × its input index, and
        // the next one stays blank.
        EXPECT_EQ(labelAt(file, 209 + 10 * c.inputInSlot24), "Насос №1");
        EXPECT_EQ(labelAt(file, 209 + 10 * c.inputInSlot24 + 10), "          ");
        // The output labels take the last 160 bytes, so output 9 starts 90 bytes into them.
        const std::size_t outputs = c.size - 160;
        EXPECT_EQ(labelAt(file, outputs + 90), "МР2 вых2");

        EXPECT_FALSE(rig.window.document.modified());
        EXPECT_EQ(rig.window.document.fileName(), target.string());
        EXPECT_EQ(rig.commands.currentFileName(), target.string());
        EXPECT_EQ(rig.window.title, text::kTitlePrefix + target.string());
        EXPECT_EQ(rig.window.focusMoves, 1);
        EXPECT_TRUE(rig.ui.boxes.empty());
        // Only the target may remain in the folder, so a temporary file used for the write must be
        // gone.
        EXPECT_EQ(folderEntries(dir.path()).size(), 1u) << "a temporary file was left behind";
    }
}

// True when this process may write where permissions say it may not (an administrator), so
// that read-only folders and files prove nothing.
bool permissionsAreIgnored(const TempDir& dir) {
    const fs::path probeDir = dir / "probe";
    fs::create_directory(probeDir);
    // The folder gets read and execute only; creating a file inside should then fail.
    fs::permissions(probeDir, fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream probe(probeDir / "x");
    const bool written = static_cast<bool>(probe);
    probe.close();
    // Write permission is restored before remove_all, which could not delete the file otherwise.
    fs::permissions(probeDir, fs::perms::owner_all);
    fs::remove_all(probeDir);
    return written;
}

TEST(SchemeFileSave, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    enum class Obstacle { MissingFolder, DirectoryInTheWay, ReadOnlyFolder, ReadOnlyFile };
    const struct {
        const char* name;
        Obstacle obstacle;
        const char* reason;  // under the box
    } cases[] = {{"missing folder", Obstacle::MissingFolder, "папка не существует"},
                 {"directory in the way", Obstacle::DirectoryInTheWay, "это папка, а не файл"},
                 {"read-only folder", Obstacle::ReadOnlyFolder, "нет прав доступа"},
                 {"read-only file", Obstacle::ReadOnlyFile, "нет прав доступа"}};
    const Bytes oldBytes = {'o', 'l', 'd'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const bool byPermission =
            c.obstacle == Obstacle::ReadOnlyFolder || c.obstacle == Obstacle::ReadOnlyFile;
        // A process that ignores permissions would save into read-only places, so these cases are
        // skipped rather than failed.
        if (byPermission && permissionsAreIgnored(dir)) continue;

        fs::path target = dir / "scheme.dun";
        switch (c.obstacle) {
            case Obstacle::MissingFolder:
                target = dir / "missing" / "scheme.dun";
                break;
            case Obstacle::DirectoryInTheWay:
                fs::create_directory(target);
                break;
            case Obstacle::ReadOnlyFolder:
                writeBytes(target, oldBytes);
                fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
                break;
            case Obstacle::ReadOnlyFile:
                writeBytes(target, oldBytes);
                fs::permissions(target, fs::perms::owner_read);
                break;
        }
        FileRig rig;
        rig.create(12, 4);
        // An empty edit marks the document modified, so the test can check that a failed save
        // keeps that flag.
        rig.edit([](Scheme&) {});

        EXPECT_FALSE(rig.save(target));

        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, text::kCannotCreate);
        EXPECT_EQ(rig.ui.boxes[0].caption, text::kCreateCaption);
        EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
        EXPECT_EQ(rig.ui.boxes[0].details, c.reason);
        EXPECT_TRUE(rig.window.document.modified());
        // setTitle is never called, since the title starts empty and stays so.
        EXPECT_TRUE(rig.window.title.empty());
        // Write permission on the folder comes back first, so the checks below and the temporary
        // folder's removal can go ahead.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(readBytes(target), oldBytes);
        }
        if (c.obstacle == Obstacle::DirectoryInTheWay) {
            EXPECT_TRUE(fs::is_directory(target));
        }
        // The missing folder leaves the folder empty; every other case leaves exactly the old file
        // or the directory in the way.
        EXPECT_EQ(folderEntries(dir.path()).size(), c.obstacle == Obstacle::MissingFolder ? 0u : 1u)
            << "a temporary file was left behind";
    }
}

TEST(SchemeFileSave, ReplacesAnExistingFileWhole) {
    TempDir dir;
    const fs::path target = dir / "scheme.dun";
    writeBytes(target, Bytes(2000, 0xAA));
    FileRig rig;
    rig.create(6, 4);
    rig.edit([](Scheme&) {});
    ASSERT_TRUE(rig.save(target));
    // A 6/4 scheme has 10 inputs, so 469 bytes must replace all 2000, not just overwrite their
    // start.
    EXPECT_EQ(readBytes(target).size(), 369u + 10u * 10u);
}

TEST(SchemeFileSave, AsksAgainForANameWithAWrongExtensionAndAppendsDunToABareOne) {
    TempDir dir;
    FileRig rig;
    rig.create(12, 0);
    rig.edit([](Scheme&) {});
    // The first name's extension is upper case and is refused with a box and a second dialog; the
    // bare second name gets ".dun" appended.
    rig.window.saveAnswers = {(dir / "scheme.DUN").string(), (dir / "scheme").string()};

    ASSERT_TRUE(rig.commands.SaveFileClick());

    EXPECT_EQ(rig.window.saveDialogs, 2);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "Неверно задано имя файла");
    EXPECT_EQ(rig.ui.boxes[0].caption, "C\u043eхранение данных в файл");  // Latin C
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"scheme.dun"});
    EXPECT_EQ(rig.commands.currentFileName(), (dir / "scheme.dun").string());
}

TEST(SchemeFileSave, RefusalsAndQuestionsBeforeTheDialog) {
    TempDir dir;
    const fs::path target = dir / "scheme.dun";

    {
        SCOPED_TRACE("reading-only access");
        FileRig rig;
        rig.create(12, 4);
        // Access level 0 refuses the save before any dialog opens.
        rig.window.access = 0;
        rig.edit([](Scheme&) {});
        EXPECT_FALSE(rig.save(target));
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text,
                  "Ваш уровень доступа не позволяет\nпроизводить запись в файл");
        EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
        EXPECT_EQ(rig.window.saveDialogs, 0);
    }
    {
        SCOPED_TRACE("no scheme, creating declined");
        FileRig rig;
        // confirmSchemeCreated returns true when the answer is not Yes; the save then stops and
        // runs the exit command once.
        rig.ui.answers = {MsgAnswer::No};
        EXPECT_FALSE(rig.save(target));
        EXPECT_EQ(rig.ui.boxes.at(0).text, "Схема не создана. Будете создавать?");
        EXPECT_EQ(rig.window.exitCommands, 1);
        EXPECT_EQ(rig.window.saveDialogs, 0);
    }
    {
        SCOPED_TRACE("a variant code field refused");
        FileRig rig;
        rig.create(12, 4);
        rig.edit([](Scheme&) {});
        // "5" no longer names the scheme's 12/4 variant, so readVariantCode shows the input error
        // box.
        rig.window.edit2 = "5";
        EXPECT_FALSE(rig.save(target));
        EXPECT_EQ(rig.ui.boxes.at(0).text, " Ошибка ввода ");
        EXPECT_EQ(rig.window.saveDialogs, 0);
    }
    {
        SCOPED_TRACE("unchanged data: asked each time, written only on Yes");
        FileRig rig;
        rig.create(12, 4);
        rig.edit([](Scheme&) {});
        ASSERT_TRUE(rig.save(target));
        EXPECT_TRUE(rig.ui.boxes.empty());

        // Unchanged data brings a question whose default is No; answering No ends the save before
        // the dialog, so the dialog count stays 1.
        rig.ui.answers = {MsgAnswer::No};
        EXPECT_FALSE(rig.save(target));
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        const MessageBox& question = rig.ui.boxes[0];
        EXPECT_EQ(question.text, "Данные не были изменены. Сохранить?");
        EXPECT_EQ(question.caption, "Подтвердите запись в файл");
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(question.defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(rig.window.saveDialogs, 1);

        rig.ui.answers = {MsgAnswer::Yes};
        // Yes goes on to a second dialog and a write.
        EXPECT_TRUE(rig.save(target));
        EXPECT_EQ(rig.window.saveDialogs, 2);
    }
}

TEST(SchemeFileSave, ALostLabelIsSavedAndShownAsTenBlanks) {
    TempDir dir;
    FileRig rig;
    rig.create(12, 4);
    rig.edit([](Scheme& s) {
        s.inputLabels[s.inputOfSlot(2)] = "(null)";
        s.outputLabels[0] = "(null)";  // an output label is taken as it is
    });
    ASSERT_TRUE(rig.save(dir / "scheme.dun"));
    const Bytes file = readBytes(dir / "scheme.dun");
    // Offset 209 + 20 is the label of input index 2, saved as ten blanks in place of "(null)".
    EXPECT_EQ(labelAt(file, 209 + 20), "          ");
    EXPECT_EQ(rig.grid().labelPanels[2].caption, "          ");
    // 209 + 160 is the first output label for 16 inputs, stored unchanged.
    EXPECT_EQ(labelAt(file, 209 + 160), "(null)");
}

// Labels and the external acknowledgement belong to the scheme, not to a screen: the editing
// commands that set them reach the file without any grid drawn.
TEST(SchemeFileSave, TheEditingCommandsLabelsAndAcknowledgementReachTheFile) {
    TempDir dir;
    FileRig rig;
    rig.create(12, 4);
    // Each call builds a changed scheme from the current one and applies it, as the editing
    // commands do.
    rig.window.document.apply(setDeviceIndex(rig.scheme(), 2));
    rig.window.document.apply(setExternalAck(rig.scheme(), true));
    rig.window.document.apply(setInputLabel(rig.scheme(), 13, "Насос 2", false));
    // The output label is changed through the selection: output 3 is selected, then the text is
    // committed to it.
    rig.window.document.select({.outputLabel = 3});
    rig.window.document.commitOutputLabel("Сирена");

    ASSERT_TRUE(rig.save(dir / "scheme.dun"));
    const Bytes file = readBytes(dir / "scheme.dun");
    // The header byte joins index 2 with the acknowledgement bit.
    EXPECT_EQ(file[3], 2 | kExternalAckBit);
    EXPECT_EQ(labelAt(file, 209 + 10 * 13), "Насос 2");
    EXPECT_EQ(labelAt(file, 209 + 160 + 30), "Сирена");
    // Input 0 never got a label, so its 10 bytes are blanks.
    EXPECT_EQ(labelAt(file, 209), "          ");
}

}  // namespace
}  // namespace dun7::test
