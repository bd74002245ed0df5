// Start-up with the password (and a scheme file named on the command line), change of password,
// and the questions on the way out, driven through the real windows; message boxes go to a
// scripted recorder.
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <filesystem>
#include <optional>
#include <vector>

#include "editor/obrNastr.h"
#include "editor/obrfb_mb.h"
#include "editor/obrport.h"
#include "editor/obrsign_mb.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "editor/obrza_mb.h"
#include "modal_script.h"
#include "scheme_file_fixtures.h"
#include "schemefile/scheme_file_messages.h"
#include "scripted_ui.h"
#include "shell/command_line.h"
#include "shell/obrpar_mb.h"
#include "shell/programmer_app.h"
#include "temp_dir.h"
#include "window_rig.h"

using namespace dun7;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;
using test::readBytes;
using test::writeBytes;

// Types an entry into the password dialog and presses Enter; "<close>" closes it by its box.
test::ModalScript::Step enter(const QString& entry) {
    // Returns a script step; ModalScript calls it with whichever widget is modal at that moment.
    return [entry](QWidget* modal) {
        // If the modal widget is not the password dialog, the cast gives null, and QVERIFY fails
        // the test and returns from the lambda before the dialog is touched.
        auto* dialog = qobject_cast<TFPSW*>(modal);
        QVERIFY(dialog);
        // "<close>" is a marker, not an entry: the dialog is closed by its box and nothing is
        // typed.
        if (entry == "<close>") {
            dialog->close();
            return;
        }
        QTest::keyClicks(dialog->Edit1, entry);
        QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    };
}

}  // namespace

// Each test function gets a full program rig (program = true), with the password dialog, session
// and port, so start-up and exit run as the real program does.
class StartExitTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<>> rig_;

    // These helpers forward to the rig and are only valid while rig_ holds a value.
    fs::path passwordFile() const { return rig_->passwordFile(); }
    TForm1& form() { return rig_->form(); }
    ProgrammerApp& app() { return rig_->app(); }

private slots:
    void init() { rig_.emplace(test::WindowOptions{.program = true}); }
    void cleanup() { rig_.reset(); }

    void windowsAreCreatedOnceWithTheirCaptions() {
        // Every dialog must already exist, carry its caption, have the main form as parent, and be
        // hidden before anything is shown.
        const TForm1::Dialogs& d = form().dialogs();
        const std::pair<QWidget*, QString> expected[] = {
            {&app().passwordDialog(), "Введите пароль и нажмите  <ENTER>"},
            {d.vkl, "Включение в обработку входа ДУН-7"},
            {d.port, "Настройка СОМ-порта"},
            {d.sig, "Задание типа сигнализации ДУН-7"},
            {d.za, "Программ. задерж. выходов ДУН-7"},
            {d.vyh, "Программирование выходов ДУН-7"},
            {d.fb, "Программирование функц.блоков"},
            {d.nastr, "Настройка параметров обмена"},
        };
        for (const auto& [window, caption] : expected) {
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), caption);
            QCOMPARE(window->parentWidget(), &form());
            QVERIFY(!window->isVisible());
        }
        QLineEdit* entry = app().passwordDialog().Edit1;
        // The entry takes at most five characters, enough for 65535, and echoes stars in place of
        // the digits.
        QCOMPARE(entry->maxLength(), 5);
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        entry->setText("123");
        QCOMPARE(entry->displayText(), QString("***"));
        QCOMPARE(app().passwordDialog().Label1->text(), QString("Внимание! Замена пароля!"));
        // The change-of-password warning is hidden at start; changeOfPassword checks that it
        // becomes visible when the dialog is shown for a change.
        QVERIFY(app().passwordDialog().Label1->isHidden());
        // A picture of the dialog as a change of password shows it, for looking at.
        app().passwordDialog().Label1->show();
        app().passwordDialog().adjustSize();
        // The picture is written to the current working folder.
        QVERIFY(app().passwordDialog().grab().save("password_dialog.png"));
    }

    void startSetsTheAccessLevel_data() {
        QTest::addColumn<bool>("fileExists");
        // Entries are typed one per showing of the dialog, and answers are given to each
        // wrong-password box, in order.
        QTest::addColumn<QStringList>("entries");  // one per showing of the dialog
        QTest::addColumn<QList<int>>("answers");  // to "Введенный пароль неверен"
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("boxes");
        const QString wrong = "Введенный пароль неверен";
        const int retry = int(MsgAnswer::Retry);
        // With no file: the master number gives 1; Enter at once or the close box gives 0 with no
        // box; a wrong number, Retry and then the master gives 1 after one error box. With a file:
        // its number gives 1, while the master is refused, and after Retry an empty entry gives 0.
        QTest::newRow("no file, master")
            << false << QStringList{"8173"} << QList<int>{} << 1 << QStringList{};
        QTest::newRow("no file, Enter at once")
            << false << QStringList{""} << QList<int>{} << 0 << QStringList{};
        QTest::newRow("no file, close box")
            << false << QStringList{"<close>"} << QList<int>{} << 0 << QStringList{};
        QTest::newRow("no file, wrong, retry")
            << false << QStringList{"1234", "8173"} << QList<int>{retry} << 1 << QStringList{wrong};
        QTest::newRow("file, its number")
            << true << QStringList{"4660"} << QList<int>{} << 1 << QStringList{};
        QTest::newRow("file, master refused, then empty")
            << true << QStringList{"8173", ""} << QList<int>{retry} << 0 << QStringList{wrong};
    }
    void startSetsTheAccessLevel() {
        QFETCH(bool, fileExists);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, answers);
        QFETCH(int, level);
        QFETCH(QStringList, boxes);
        if (fileExists) writeBytes(passwordFile(), {0x34, 0x12});
        for (int a : answers) rig_->ui.answers.push_back(static_cast<MsgAnswer>(a));
        // A trailing Cancel makes a wrong password that a row did not expect end the program
        // instead of waiting for an answer that never comes.
        rig_->ui.answers.push_back(MsgAnswer::Cancel);  // ends the program should a try go wrong
        test::ModalScript script;
        for (const QString& entry : entries) script.then(enter(entry));

        // Showing the form is what brings up the password dialog; the QTRY waits are needed
        // because it arrives through the event loop.
        form().show();
        QTRY_VERIFY(script.finished());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!script.stuck());
        QCOMPARE(rig_->app().session().accessLevel, level);
        QCOMPARE(rig_->boxTexts(), boxes);
        // Whatever the level, the main window stays visible once the password step ends with one.
        QVERIFY(form().isVisible());
        if (!boxes.isEmpty()) {
            const MessageBox& box = rig_->ui.boxes.front();
            QCOMPARE(QString::fromStdString(box.caption), "Ошибка");
            QCOMPARE(box.icon, MsgIcon::Error);
            QCOMPARE(box.buttons, MsgButtons::RetryCancel);
        }
    }

    void cancelAfterAWrongPasswordEndsTheProgram() {
        // Cancel answers the wrong-password box. The program ends with "Работа закончена", the
        // window is hidden, and the port is never opened.
        rig_->ui.answers = {MsgAnswer::Cancel};
        test::ModalScript script;
        script.then(enter("1"));
        form().show();
        QTRY_VERIFY(script.finished());
        QTRY_VERIFY(!form().isVisible());
        QCOMPARE(rig_->boxTexts(), (QStringList{"Введенный пароль неверен", "Работа закончена"}));
        QVERIFY(!rig_->port().open_);
    }

    // `dun7prog FILE.dun`: the file opens through the open command once the password is
    // accepted, with that command's messages; a given-up password opens nothing.
    void schemeOnTheCommandLineOpensAfterThePassword_data() {
        // The rows cover a file that is good, one that is repaired on opening, one that is not a
        // scheme file, and one that is missing, each with the open command's own messages and the
        // access level.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");  // good, repaired, broken, missing
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("level");
        namespace text = scheme_file_text;
        QTest::newRow("full access") << "8173"
                                     << "good" << QStringList{} << true << 1;
        QTest::newRow("reading level") << ""
                                       << "good" << QStringList{} << true << 0;
        QTest::newRow("repaired on opening")
            << "8173"
            << "repaired" << QStringList{text::kRepaired} << true << 1;
        QTest::newRow("not a scheme file")
            << "8173"
            << "broken" << QStringList{text::kNotSchemeFile} << false << 1;
        QTest::newRow("missing file") << "8173"
                                      << "missing" << QStringList{text::kCannotOpen} << false << 1;
        QTest::newRow("password given up")
            << "1"
            << "good" << QStringList{"Введенный пароль неверен", "Работа закончена"} << false << 0;
    }
    void schemeOnTheCommandLineOpensAfterThePassword() {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(QStringList, boxes);
        QFETCH(bool, opened);
        QFETCH(int, level);
        const fs::path path = rig_->dir.path() / "схема 1.dun";
        // Any earlier file at the path is removed, which the "missing" row depends on.
        fs::remove(path);
        if (file == "good" || file == "repaired") {
            SchemeFileContents scheme = test::labelledScheme12x4();
            // A warning without a cell: opening resets the input's signalling.
            if (file == "repaired") test::putInput(scheme, 5, {0x40, 0x00, 0x00, 0x00});
            test::writeScheme(path, scheme);
        } else if (file == "broken") {
            // These five bytes do not form a scheme file.
            writeBytes(path, {0x00, 0x63, 0x63, 0x00, 0x01});
        }
        // This is the only answer; rows with a right password never consume it.
        rig_->ui.answers = {MsgAnswer::Cancel};  // to a wrong password

        // The code field is saved so that a failed open can be shown to leave the form untouched.
        const QString codeBefore = form().Edit1->text();
        // The open is queued before the form is shown. The script records whether a scheme already
        // existed when the password dialog appeared, which must never be true.
        app().lifecycle().openAfterPassword(path.string());
        bool openedBeforePassword = false;
        test::ModalScript script;
        script.then([&](QWidget* modal) {
            openedBeforePassword = form().progDun.schemeCreated != 0;
            enter(entry)(modal);
        });
        form().show();
        QTRY_VERIFY(script.finished());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!script.stuck());

        QVERIFY(!openedBeforePassword);
        QCOMPARE(rig_->boxTexts(), boxes);
        QCOMPARE(rig_->app().session().accessLevel, level);
        // The window disappears only when the password is given up with "1" followed by Cancel.
        QCOMPARE(form().isVisible(), entry != "1");
        if (opened) {
            QCOMPARE(form().Edit1->text(), QString("12"));
            QCOMPARE(form().Edit2->text(), QString("4"));
            QCOMPARE(form().CBoxUstrZ->currentText(), QString("6"));
            QCOMPARE(form().grid.labelPanels[0].caption, std::string("Давление"));
            QVERIFY(form().gridWidget->isShown(GridArray::LabelPanels, 0));
            // The title is the fixed prefix followed by the full path of the opened file.
            QCOMPARE(form().windowTitle(),
                     QString::fromStdString(scheme_file_text::kTitlePrefix + path.string()));
        } else {
            QCOMPARE(form().progDun.schemeCreated, 0);
            QCOMPARE(form().Edit1->text(), codeBefore);
            QVERIFY(!form().windowTitle().contains(QString::fromStdString(path.string())));
        }
    }

    void commandLineIsRead_data() {
        using Action = ProgrammerCommandLine::Action;
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("fileOrComplaint");  // "<none>": no file
        // The helper adds one row, with the arguments, the expected action, and either the file or
        // the complaint.
        const auto row = [](const char* name, QStringList args, Action action, QString what) {
            QTest::newRow(name) << args << int(action) << what;
        };
        // A single plain argument is the file, and a lone "-" counts as one. Everything after "--"
        // is a file, even "--help". Help wins over version in any order and among Qt's own
        // options. Version may follow a file. An unknown option and a second file, even across
        // "--", are errors with their own complaint.
        row("nothing", {}, Action::Run, "<none>");
        row("a file", {"a.dun"}, Action::Run, "a.dun");
        row("a lone dash is a file", {"-"}, Action::Run, "-");
        row("file after --", {"--", "-x.dun"}, Action::Run, "-x.dun");
        row("help", {"--help"}, Action::Help, "");
        row("short help", {"-h"}, Action::Help, "");
        row("help wins over the version", {"--version", "--help"}, Action::Help, "");
        row("help among Qt's options", {"-style", "fusion", "--help"}, Action::Help, "");
        row("version after a file", {"a.dun", "-v"}, Action::Version, "");
        row("help after -- is a file", {"--", "--help"}, Action::Run, "--help");
        row("unknown option", {"--colour"}, Action::Error, "неизвестный параметр --colour");
        row("two files", {"a.dun", "b.dun"}, Action::Error, "лишний аргумент b.dun");
        row("two files around --", {"a.dun", "--", "b.dun"}, Action::Error,
            "лишний аргумент b.dun");
    }
    void commandLineIsRead() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, fileOrComplaint);
        std::vector<std::string> line;
        for (const QString& arg : args) line.push_back(arg.toStdString());
        const ProgrammerCommandLine parsed = parseProgrammerCommandLine(line);
        QCOMPARE(int(parsed.action), action);
        if (parsed.action == ProgrammerCommandLine::Action::Error) {
            QCOMPARE(QString::fromStdString(parsed.complaint), fileOrComplaint);
        } else if (fileOrComplaint == "<none>") {
            QVERIFY(!parsed.schemeFile);
        } else if (!fileOrComplaint.isEmpty()) {
            QCOMPARE(QString::fromStdString(parsed.schemeFile.value_or("<none>")), fileOrComplaint);
        }
    }

    // The window icon is drawn at build time; a failed drawing would leave an empty picture.
    void programIconIsDrawnAtEverySize() {
        const QIcon icon = programIcon();
        for (const int size : {16, 32, 48, 64, 128}) {
            const QImage image = icon.pixmap(size).toImage();
            // Every requested size must give a picture of exactly that size.
            QCOMPARE(image.size(), QSize(size, size));
            QSet<QRgb> colours;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) colours.insert(image.pixel(x, y));
            }
            // Panel, unlit cells and the three lit colours at least.
            QVERIFY2(colours.size() >= 5, qPrintable(QString::number(size)));
        }
    }

    void onlyDigitsCanBeTyped() {
        test::ModalScript script;
        script.then([this](QWidget* modal) {
            QLineEdit* entry = static_cast<TFPSW*>(modal)->Edit1;
            // Digits are accepted from both the main row and the keypad without a beep.
            QTest::keyClick(entry, Qt::Key_1);
            QTest::keyClick(entry, Qt::Key_2, Qt::KeypadModifier);
            QCOMPARE(entry->text(), QString("12"));
            QCOMPARE(rig_->ui.beeps, 0);
            // A letter beeps once, clears the whole entry, and shows "Пароль - цифровой"; the
            // dialog stays open for another try.
            QTest::keyClick(entry, Qt::Key_A);
            QCOMPARE(entry->text(), QString());
            QCOMPARE(rig_->ui.beeps, 1);
            QCOMPARE(rig_->boxTexts(), QStringList{"Пароль - цифровой"});
            QVERIFY(modal->isVisible());
            QTest::keyClicks(entry, "8173");
            QTest::keyClick(entry, Qt::Key_Enter);
        });
        // Ok answers the digit message; Cancel is there only in case the master entry were
        // refused.
        rig_->ui.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
        form().show();
        QTRY_VERIFY(script.finished());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!script.stuck());
        QCOMPARE(rig_->app().session().accessLevel, 1);
    }

    void changeOfPassword_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("answer");  // to "Будете менять пароль?"
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<Bytes>("fileAfter");
        QTest::addColumn<int>("modeAfter");
        const Bytes old{0x34, 0x12};
        const QString ask = "Будете менять пароль?";
        const QString notChanged = "Пароль не заменен";
        // At level 0 a warning box appears and the dialog never opens. "No" to the question stops
        // there. 65535 is stored as FF FF and the change mode ends. Above the limit or empty, the
        // entry is refused, the file keeps 34 12, and the change mode stays on.
        QTest::newRow("level 0 refused")
            << 0 << 0 << "" << QStringList{"Ваш уровень доступа не позволяет\nменять пароль"} << old
            << 0;
        QTest::newRow("declined") << 1 << int(MsgAnswer::No) << "" << QStringList{ask} << old << 0;
        QTest::newRow("upper limit stored")
            << 1 << int(MsgAnswer::Yes) << "65535" << QStringList{ask, "Пароль заменен!"}
            << Bytes{0xFF, 0xFF} << 0;
        QTest::newRow("above the limit refused")
            << 1 << int(MsgAnswer::Yes) << "65536"
            << QStringList{ask, "Введите число не более 65535", notChanged} << old << 1;
        QTest::newRow("empty refused")
            << 1 << int(MsgAnswer::Yes) << ""
            << QStringList{ask, "Будьте внимательнее при вводе", notChanged} << old << 1;
    }
    void changeOfPassword() {
        QFETCH(int, level);
        QFETCH(int, answer);
        QFETCH(QString, entry);
        QFETCH(QStringList, boxes);
        QFETCH(Bytes, fileAfter);
        QFETCH(int, modeAfter);
        writeBytes(passwordFile(), {0x34, 0x12});
        rig_->app().session().accessLevel = level;
        rig_->ui.answers = {static_cast<MsgAnswer>(answer)};
        TFPSW& dialog = app().passwordDialog();
        // The entry is prefilled so the step can show that the dialog opens empty for a change.
        dialog.Edit1->setText("999");
        bool shown = false;
        test::ModalScript script;
        script.then([&](QWidget* modal) {
            shown = true;
            QCOMPARE(modal, &dialog);
            QVERIFY(dialog.Edit1->text().isEmpty());
            QVERIFY(dialog.Label1->isVisible());
            QTest::keyClicks(dialog.Edit1, entry);
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        });

        // The trigger runs the whole change, including the modal dialog, before returning.
        form().AParol->trigger();

        // The dialog is shown only after "Yes" to the question, that is, in rows with more than
        // one box.
        QCOMPARE(shown, boxes.size() > 1);
        QCOMPARE(rig_->boxTexts(), boxes);
        QCOMPARE(readBytes(passwordFile()), fileAfter);
        QCOMPARE(rig_->app().session().passwordChangeMode ? 1 : 0, modeAfter);
        // A change of password never alters the access level.
        QCOMPARE(rig_->app().session().accessLevel, level);
        if (boxes.size() > 2) QVERIFY(dialog.Edit1->text().isEmpty() || entry.isEmpty());
        if (level == 0) QCOMPARE(rig_->ui.boxes[0].icon, MsgIcon::Warning);
    }

    void exitQuestions_data() {
        QTest::addColumn<int>("modified");
        // Closing from the window frame skips the first question and goes straight to the save and
        // send questions.
        QTest::addColumn<bool>("fromFrame");  // the window's close box instead of "Выход"
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("modifiedAfter");
        QTest::addColumn<bool>("closed");
        const int yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No);
        const QString exit = "Действительно хотите закончить работу?";
        const QString save = "Данные были изменены. Сохранить в файле?";
        const QString send = "Данные были изменены. Передать?";
        const QString done = "Работа закончена";
        QTest::newRow("unchanged")
            << 0 << false << QList<int>{yes} << QStringList{exit, done} << 0 << true;
        QTest::newRow("stay") << 1 << false << QList<int>{no} << QStringList{exit} << 1 << false;
        QTest::newRow("changed, no, no") << 1 << false << QList<int>{yes, no, no}
                                         << QStringList{exit, save, send, done} << 0 << true;
        // The save command stops without writing (reading-only access refuses it); "No" to
        // sending drops the changes.
        const int ok = int(MsgAnswer::Ok);
        const QString saveRefused = "Ваш уровень доступа не позволяет\nпроизводить запись в файл";
        QTest::newRow("save not done, no send")
            << 1 << false << QList<int>{yes, yes, ok, no}
            << QStringList{exit, save, saveRefused, send, done} << 0 << true;
        // Neither command gets through (reading-only access refuses both): the closing
        // questions come again.
        const QString refused = "Ваш уровень доступа не позволяет\nпроизводить вывод в СОМ-порт";
        // With reading-only access both save and send are refused, so the save and send questions
        // come a second time. Declining both then closes with the flag still at 1.
        QTest::newRow("save and send not done")
            << 1 << false << QList<int>{yes, yes, ok, yes, ok, no, no}
            << QStringList{exit, save, saveRefused, send, refused, save, send, done} << 1 << true;
        // From the frame, declining both questions also closes the program, but the flag stays at
        // 1, unlike the "Выход" path above.
        QTest::newRow("frame close, changed, no, no")
            << 1 << true << QList<int>{no, no} << QStringList{save, send, done} << 1 << true;
    }
    void exitQuestions() {
        QFETCH(int, modified);
        QFETCH(bool, fromFrame);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(int, modifiedAfter);
        QFETCH(bool, closed);
        form().progDun.modified = modified;
        for (int a : answers) rig_->ui.answers.push_back(static_cast<MsgAnswer>(a));

        if (fromFrame) {
            form().close();
        } else {
            form().AClose->trigger();
        }

        QCOMPARE(rig_->boxTexts(), boxes);
        QCOMPARE(form().progDun.modified, modifiedAfter);
        // The port stays open exactly as long as the program has not closed.
        QCOMPARE(rig_->port().open_, !closed);
        const MessageBox& last = rig_->ui.boxes.back();
        // Only a completed closing ends with the "Подтверждение" box, so its caption is checked
        // only then.
        if (closed) QCOMPARE(QString::fromStdString(last.caption), "Подтверждение");
    }
};

// QTEST_MAIN builds the QApplication that the real windows need.
QTEST_MAIN(StartExitTest)
#include "start_exit_test.moc"
