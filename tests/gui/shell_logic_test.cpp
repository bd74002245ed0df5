// The password file, the access check and the exit questions, without windows.
#include <sys/stat.h>
#include <QTest>

#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "scripted_ui.h"
#include "shell/exit_dialogue.h"
#include "shell/password.h"
#include "temp_dir.h"

using namespace dun7;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;
using test::readBytes;
using test::writeBytes;

}  // namespace

// Registers the byte vector as a Qt metatype so that QTest data columns and QFETCH can carry it;
// without it, addColumn<Bytes> would not compile.
Q_DECLARE_METATYPE(Bytes)

class ShellLogicTest : public QObject {
    Q_OBJECT

    std::optional<test::TempDir> dir_;
    // Path of the password file inside the current temporary folder. It is only usable between
    // init and cleanup, because dir_ is empty outside them and dereferencing it there is
    // undefined.
    fs::path file() const { return *dir_ / kPasswordFileName; }

private slots:
    // QTest runs init before every test function and before every data row, so each row starts in
    // a fresh folder and no password file carries over from the row before.
    void init() { dir_.emplace(); }
    // Ends the folder's lifetime so that the next row builds its own.
    void cleanup() { dir_.reset(); }

    // The first two bytes form the number, low byte first. 34 12 gives 0x34 + 0x12·256 = 52 + 4608
    // = 4660. A missing second byte counts as zero, an empty file gives 0, and a third byte is
    // ignored, so FF FF 01 still gives 65535.
    void storedNumberIsReadLeastSignificantFirst_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("password");
        QTest::newRow("two bytes") << Bytes{0x34, 0x12} << "4660";
        QTest::newRow("short file: missing byte is zero") << Bytes{0x07} << "7";
        QTest::newRow("empty file") << Bytes{} << "0";
        QTest::newRow("only the first two bytes count") << Bytes{0xFF, 0xFF, 0x01} << "65535";
    }
    void storedNumberIsReadLeastSignificantFirst() {
        QFETCH(Bytes, bytes);
        QFETCH(QString, password);
        writeBytes(file(), bytes);
        // currentPassword returns text, so the comparison is against the decimal string of the
        // stored number.
        QCOMPARE(QString::fromStdString(currentPassword(file())), password);
    }

    // With no file at all, readPasswordFile gives a false result and currentPassword falls back to
    // the fixed master number.
    void withoutFileTheMasterPasswordApplies() {
        QVERIFY(!readPasswordFile(file()));
        QCOMPARE(currentPassword(file()), std::string("8173"));
    }

    // The rows show that the entry is compared as text, not as a number: "04660" and "466" fail
    // against 4660. Once a file exists, the master number is refused. An empty entry passes in
    // every case but gives level 0. A matching number gives level 1, including "0" against a file
    // of two zero bytes.
    void entriesAreCheckedAsText_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<int>("level");
        QTest::newRow("no file, master") << false << Bytes{} << "8173" << true << 1;
        QTest::newRow("no file, empty") << false << Bytes{} << "" << true << 0;
        QTest::newRow("no file, other") << false << Bytes{} << "1234" << false << 0;
        QTest::newRow("file, its number") << true << Bytes{0x34, 0x12} << "4660" << true << 1;
        QTest::newRow("file, master refused") << true << Bytes{0x34, 0x12} << "8173" << false << 0;
        QTest::newRow("file, leading zero") << true << Bytes{0x34, 0x12} << "04660" << false << 0;
        QTest::newRow("file, prefix") << true << Bytes{0x34, 0x12} << "466" << false << 0;
        QTest::newRow("file, empty") << true << Bytes{0x34, 0x12} << "" << true << 0;
        QTest::newRow("file zero, digit zero") << true << Bytes{0, 0} << "0" << true << 1;
        QTest::newRow("file zero, empty") << true << Bytes{0, 0} << "" << true << 0;
    }
    void entriesAreCheckedAsText() {
        QFETCH(bool, fileExists);
        QFETCH(Bytes, bytes);
        QFETCH(QString, entry);
        QFETCH(bool, passes);
        QFETCH(int, level);
        if (fileExists) writeBytes(file(), bytes);
        QCOMPARE(entryPassesCheck(entry.toStdString(), file()), passes);
        // The level is only checked for entries that pass, since a refused entry has none to
        // compare.
        if (passes) QCOMPARE(accessLevelFor(entry.toStdString(), file()), level);
    }

    // The entry is parsed as a number and stored low byte first. 258 = 0x0102 becomes 02 01, and
    // "00007" parses to 7, which becomes 07 00.
    void newPasswordIsStoredAsTwoBytes_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Bytes>("stored");
        QTest::newRow("upper limit") << "65535" << Bytes{0xFF, 0xFF};
        QTest::newRow("two bytes") << "258" << Bytes{0x02, 0x01};
        QTest::newRow("leading zeros dropped") << "00007" << Bytes{0x07, 0x00};
    }
    void newPasswordIsStoredAsTwoBytes() {
        QFETCH(QString, entry);
        QFETCH(Bytes, stored);
        // The file starts with other bytes so the test shows they are replaced rather than left in
        // place.
        writeBytes(file(), {0x11, 0x22});
        QCOMPARE(storeNewPassword(entry.toStdString(), file()), PasswordChange::Stored);
        QCOMPARE(readBytes(file()), stored);
        // Exactly one entry in the folder shows that nothing else is left beside the password file
        // after storing.
        QCOMPARE(std::distance(fs::directory_iterator(dir_->path()), fs::directory_iterator()), 1);
    }

    // Each kind of refusal has its own outcome: a number over 65535, an empty entry, and text that
    // is not all digits.
    void refusedPasswordLeavesTheFileAlone_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("outcome");
        QTest::newRow("above the limit") << "65536" << int(PasswordChange::TooLarge);
        QTest::newRow("five nines") << "99999" << int(PasswordChange::TooLarge);
        QTest::newRow("empty") << "" << int(PasswordChange::Empty);
        QTest::newRow("pasted text") << "12a" << int(PasswordChange::NotANumber);
    }
    void refusedPasswordLeavesTheFileAlone() {
        QFETCH(QString, entry);
        QFETCH(int, outcome);
        writeBytes(file(), {0x11, 0x22});
        QCOMPARE(int(storeNewPassword(entry.toStdString(), file())), outcome);
        // The original 11 22 must still be there after every refusal.
        QCOMPARE(readBytes(file()), (Bytes{0x11, 0x22}));
    }

    // The first call injects a writability check that always says no, while the folder itself is
    // writable. The outcome must be CannotCreate, the file must be unchanged, and no second file
    // may be left behind.
    void failedWriteKeepsTheOldFile() {
        writeBytes(file(), {0x11, 0x22});
        // As an operator without write permission on the file sees it: the folder would let a
        // rename replace it, the file itself must not be written.
        const auto writeProtected = [](const fs::path&) { return false; };
        QCOMPARE(storeNewPassword("5", file(), writeProtected), PasswordChange::CannotCreate);
        QCOMPARE(readBytes(file()), (Bytes{0x11, 0x22}));
        QCOMPARE(std::distance(fs::directory_iterator(dir_->path()), fs::directory_iterator()), 1);
        // The second call uses the real processMayWrite check on a path whose parent folder does
        // not exist; whyNot receives the reason text.
        std::string whyNot;
        QCOMPARE(storeNewPassword("5", dir_->path() / "missing" / "f", processMayWrite, &whyNot),
                 PasswordChange::CannotCreate);
        QCOMPARE(whyNot, std::string("папка не существует"));
    }

    // The password file name is a symlink to real.dat with mode owner read-write plus group read.
    // Storing must write the bytes into the target through the link, keep the link a link, and
    // leave the target's permissions as they were.
    void aChangeWritesThroughALinkAndKeepsTheMode() {
        const fs::path real = dir_->path() / "real.dat";
        writeBytes(real, {0x11, 0x22});
        fs::permissions(real,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink(real, file());
        QCOMPARE(storeNewPassword("258", file()), PasswordChange::Stored);
        QVERIFY(fs::is_symlink(file()));
        QCOMPARE(readBytes(real), (Bytes{0x02, 0x01}));
        QCOMPARE(fs::status(real).permissions(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::remove(real);
    }

    // A folder, a FIFO or a device under the password file's name holds no password: the
    // master password applies, and nothing waits for a writer that never comes.
    void specialFilesAreNoPasswordFile() {
        // A directory under the password file's name must read as no file, so the master number
        // applies.
        fs::create_directory(file());
        QCOMPARE(currentPassword(file()), std::string("8173"));
        fs::remove(file());
        // A FIFO created with mode 0600 has no writer, so reading it must not block. The master
        // number then passes and gives level 1, just as with no file.
        QCOMPARE(::mkfifo(file().c_str(), 0600), 0);
        QCOMPARE(currentPassword(file()), std::string("8173"));
        QVERIFY(entryPassesCheck("8173", file()));
        QCOMPARE(accessLevelFor("8173", file()), 1);
        fs::remove(file());
        // A link to /dev/zero, a character device, must also be treated as no password file rather
        // than read as zero bytes.
        fs::create_symlink("/dev/zero", file());
        QCOMPARE(currentPassword(file()), std::string("8173"));
        fs::remove(file());
    }

    void changeOutcomesAreReported_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("texts");
        // For each outcome, the texts are listed in the order the boxes appear. Every refusal is
        // followed by "Пароль не заменен", while "cannot create" and "stored" show one box each.
        QTest::newRow("stored") << int(PasswordChange::Stored) << QStringList{"Пароль заменен!"};
        QTest::newRow("empty") << int(PasswordChange::Empty)
                               << QStringList{"Будьте внимательнее при вводе", "Пароль не заменен"};
        QTest::newRow("too large")
            << int(PasswordChange::TooLarge)
            << QStringList{"Введите число не более 65535", "Пароль не заменен"};
        QTest::newRow("not a number") << int(PasswordChange::NotANumber)
                                      << QStringList{"Пароль - цифровой", "Пароль не заменен"};
        QTest::newRow("cannot create")
            << int(PasswordChange::CannotCreate) << QStringList{"Файл не удается создать"};
    }
    void changeOutcomesAreReported() {
        QFETCH(int, outcome);
        QFETCH(QStringList, texts);
        test::ScriptedUi ui;
        // The reason is passed for every outcome, so the loop below can check that it is attached
        // only where it belongs.
        reportPasswordChange(static_cast<PasswordChange>(outcome), ui, "нет места на диске");
        QStringList shown;
        for (const MessageBox& box : ui.boxes) {
            QVERIFY(box.caption.empty());  // plain boxes
            QCOMPARE(box.buttons, MsgButtons::Ok);
            // The reason goes only under the box that says the file was not written.
            const bool notWritten = box.text == "Файл не удается создать";
            QCOMPARE(box.details, std::string(notWritten ? "нет места на диске" : ""));
            shown << QString::fromStdString(box.text);
        }
        QCOMPARE(shown, texts);
    }

    // The commands started from the exit questions report for themselves; here they only
    // count their runs, and a save that succeeds clears the flag as the real one does.
    void exitQuestionsFollowTheAnswers_data() {
        // Each row gives the starting modified flag, the answers, whether the save clears the
        // flag, whether the program exits, how many questions are asked, which commands ran, and
        // the flag afterwards.
        QTest::addColumn<int>("modified");
        QTest::addColumn<QString>("answers");  // Y/N per question, in order
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("ran");  // s = save, w = send
        QTest::addColumn<int>("modifiedAfter");
        QTest::newRow("unchanged: one question") << 0 << "Y" << false << true << 1 << "" << 0;
        QTest::newRow("stay") << 1 << "N" << false << false << 1 << "" << 1;
        // An unchanged scheme asks only the exit question, and "N" to it means staying. A changed
        // scheme asks three questions: exit, save, send. A second "Y" runs save and a third "Y"
        // runs send. Declining send leaves the flag at 0. A send alone does not clear it, so "YYY"
        // with a failed save ends at 1. The send question is asked even after a successful save.
        QTest::newRow("changed, no, no") << 1 << "YNN" << false << true << 3 << "" << 0;
        QTest::newRow("save cancelled, no send") << 1 << "YYN" << false << true << 3 << "s" << 0;
        QTest::newRow("save cancelled, send fails")
            << 1 << "YYY" << false << true << 3 << "sw" << 1;
        QTest::newRow("saved, send asked all the same")
            << 1 << "YYY" << true << true << 3 << "sw" << 0;
    }
    void exitQuestionsFollowTheAnswers() {
        QFETCH(int, modified);
        QFETCH(QString, answers);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, exits);
        QFETCH(int, questions);
        QFETCH(QString, ran);
        QFETCH(int, modifiedAfter);
        test::ScriptedUi ui;
        // Answers are queued in the order the questions come.
        for (QChar a : answers) ui.answers.push_back(a == 'Y' ? MsgAnswer::Yes : MsgAnswer::No);
        std::int32_t flag = modified;
        QString log;
        // The first command stands for save and the second for send; each appends its letter to
        // log so the run order can be compared as text.
        ExitCommands commands{[&] {
                                  log += 's';
                                  if (saveSucceeds) flag = 0;
                              },
                              [&] { log += 'w'; }};
        // The first function reports whether the flag is set; the second clears it, and that is
        // how changes are dropped when they are not sent.
        const SchemeChanges changes{[&] { return flag != 0; }, [&] { flag = 0; }};
        QCOMPARE(askExitQuestions(ui, changes, commands), exits);
        QCOMPARE(int(ui.boxes.size()), questions);
        QCOMPARE(log, ran);
        QCOMPARE(int(flag), modifiedAfter);
        for (const MessageBox& box : ui.boxes) {
            QCOMPARE(box.icon, MsgIcon::Question);
            QCOMPARE(box.buttons, MsgButtons::YesNo);
        }
        // Only the first box's caption is checked; every row asks at least one question.
        QCOMPARE(QString::fromStdString(ui.boxes[0].caption), "Подтвердите окончание работы");
    }

    // "Yes" to save runs the save, which clears the flag, yet the send question still follows as
    // the second box. "No" to it means the empty send command is never called. A final information
    // box ends the run, for three boxes in all.
    void closingAsksBothQuestionsEvenAfterASave() {
        test::ScriptedUi ui;
        ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
        std::int32_t flag = 1;
        int saves = 0;
        askClosingQuestions(ui, {[&] { return flag != 0; }, [&] { flag = 0; }},
                            {[&] {
                                 ++saves;
                                 flag = 0;
                             },
                             {}});
        QCOMPARE(saves, 1);
        QCOMPARE(int(ui.boxes.size()), 3);
        QCOMPARE(QString::fromStdString(ui.boxes[1].caption), "Подтвердите передачу данных");
        const MessageBox& last = ui.boxes.back();
        QCOMPARE(QString::fromStdString(last.text), "Работа закончена");
        QCOMPARE(QString::fromStdString(last.caption), "Подтверждение");
        QCOMPARE(last.icon, MsgIcon::Information);
        QCOMPARE(last.buttons, MsgButtons::Ok);
    }
};

// QTEST_APPLESS_MAIN builds no QApplication; nothing in these tests opens a window.
QTEST_APPLESS_MAIN(ShellLogicTest)
#include "shell_logic_test.moc"
