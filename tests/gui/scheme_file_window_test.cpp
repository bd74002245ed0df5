// "Открыть схему" and "Сохранить как ..." in the main window: what the window shows after an
// open, the refusals of a save, a save read back, the question before an open discards
// changes, and the real file dialogs.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "modal_script.h"
#include "model/fingerprint.h"
#include "scheme_file_fixtures.h"
#include "window_rig.h"

using namespace dun7;

namespace {

const std::string kSaveQuestion = "Данные были изменены. Сохранить в файле?";

}  // namespace

class SchemeFileWindowTest : public QObject {
    Q_OBJECT

    static constexpr test::WindowOptions kOptions{.scriptedFileDialogs = true};
    std::optional<test::WindowRig<>> rig_;

    // A window that opens the saved scheme afresh, on the same file answers and message boxes.
    std::unique_ptr<TForm1> newWindow() {
        auto form = rig_->makeWindow(kOptions);
        if (!test::showActive(*form)) qWarning("window not active");
        return form;
    }

private slots:
    void init() {
        rig_.emplace(kOptions);
        if (!rig_->showActive()) qWarning("window not active");
    }
    void cleanup() { rig_.reset(); }

    void openShowsTheSchemeInTheWindow() {
        TForm1& f = rig_->form();
        const auto path = test::writeScheme(rig_->dir / "насосная.dun", test::labelledScheme12x4());
        f.progDun.modified = 0;
        rig_->openScheme(path);

        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(f.Edit1->text(), QString("12"));
        QCOMPARE(f.Edit2->text(), QString("4"));
        QCOMPARE(f.windowTitle(),
                 QString::fromStdString("Программатор ДУН-7 - файл " + path.string()));
        // Device byte 0x25: device number 6 in both boxes, external acknowledgement pressed.
        QCOMPARE(f.CBoxUstr->currentText(), QString("6"));
        QCOMPARE(f.CBoxUstrZ->currentText(), QString("6"));
        QVERIFY(f.CBoxUstrZ->isVisible());
        QVERIFY(f.PVnKvit->isVisible());
        QVERIFY(f.PVnKvit->isChecked());
        QCOMPARE(f.progDun.portDeviceIndex, 5);
        QCOMPARE(f.progDun.deviceIndex, 5);
        // Labels in the panels of their slots: input 13 of 12/4 sits in slot 24.
        const std::pair<GridArray, int> labels[] = {{GridArray::LabelPanels, 0},
                                                    {GridArray::LabelPanels, 24},
                                                    {GridArray::OutputLabelPanels, 3},
                                                    {GridArray::Headings, int(Heading::Label13)}};
        for (const auto& [array, index] : labels) QVERIFY(f.gridWidget->isShown(array, index));
        QCOMPARE(f.grid.labelPanels[0].caption, std::string("Давление"));
        QCOMPARE(f.grid.labelPanels[24].caption, std::string("Насос №1"));
        QCOMPARE(f.grid.outputLabelPanels[3].caption, std::string("Сирена"));
        QCOMPARE(f.grid.signalCells[2].caption, std::string("пред."));
        QCOMPARE(f.progDun.modified, 0);
    }

    void saveIsRefusedAtReadingLevel() {
        TForm1& f = rig_->form();
        f.setAccessLevel([] { return 0; });
        rig_->createScheme("12", "4");
        f.progDun.modified = 1;
        f.ASaveFile->trigger();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->ui.boxes[0].text,
                 std::string("Ваш уровень доступа не позволяет\nпроизводить запись в файл"));
        QCOMPARE(rig_->ui.boxes[0].caption, std::string("Предупреждение"));
        QCOMPARE(rig_->ui.boxes[0].icon, MsgIcon::Warning);
        QCOMPARE(rig_->files.saveDialogs, 0);
        QCOMPARE(f.progDun.modified, 1);
    }

    void saveWithoutSchemeDeclinedRunsTheExitCommand() {
        TForm1& f = rig_->form();
        f.setAccessLevel([] { return 1; });
        rig_->countExitCommands();
        rig_->ui.answers = {MsgAnswer::No};
        f.SaveFileClick();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->ui.boxes[0].text, std::string("Схема не создана. Будете создавать?"));
        QCOMPARE(rig_->exitCommands, 1);
        QCOMPARE(rig_->files.saveDialogs, 0);
    }

    // The status bar names the configuration last opened or saved; a change marks it as past,
    // a new configuration clears it.
    void statusBarNamesTheFingerprintOfWhatWasOpenedOrSaved() {
        TForm1& f = rig_->form();
        auto* label = f.findChild<QLabel*>(QStringLiteral("fingerprint"));
        QVERIFY(label);
        QCOMPARE(label->text(), QString());

        const SchemeFileContents scheme = test::labelledScheme12x4();
        const QString opened = QString::fromStdString(configurationFingerprint(scheme.image));
        rig_->openScheme(test::writeScheme(rig_->dir / "щит.dun", scheme));
        QCOMPARE(label->text(), "Отпечаток " + opened);
        QVERIFY(label->isVisible());

        f.setAccessLevel([] { return 1; });
        f.progDun.setOutputLabel(0, "Сирена");  // labels are not in the image
        f.progDun.slotRecords[0].setDelayUnits(9);
        f.progDun.modified = 1;
        f.refreshView();
        QCOMPARE(label->text(), "Отпечаток " + opened + " (до изменений)");

        rig_->files.saveAnswers = {(rig_->dir / "щит 2").string()};
        f.SaveFileClick();
        const QString saved = QString::fromStdString(configurationFingerprint(f.progDun.image));
        QVERIFY(saved != opened);
        QCOMPARE(label->text(), "Отпечаток " + saved);

        rig_->createScheme("24", "8");
        QCOMPARE(label->text(), QString());
    }

    void savedSchemeOpensAsItWasSaved() {
        TForm1& f = rig_->form();
        f.setAccessLevel([] { return 1; });
        rig_->createScheme("12", "4");
        f.progDun.setInputLabel(f.progDun.inputOfSlot(24), "Ключ МР");
        f.progDun.setOutputLabel(1, "Табло");
        f.CBoxUstrZ->setCurrentIndex(2);
        emit f.CBoxUstrZ->activated(2);
        QTest::mouseClick(f.PVnKvit, Qt::LeftButton);
        QVERIFY(f.PVnKvit->isChecked());
        f.progDun.modified = 0;  // the button marks the data changed; saved below as unchanged
        f.Edit1->setFocus();

        // Unchanged data: asked first; a name without extension gets ".dun".
        rig_->ui.answers = {MsgAnswer::Yes};
        rig_->files.saveAnswers = {(rig_->dir / "щит").string()};
        f.SaveFileClick();
        const auto saved = rig_->dir / "щит.dun";
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->ui.boxes[0].text, std::string("Данные не были изменены. Сохранить?"));
        QVERIFY(std::filesystem::exists(saved));
        QCOMPARE(std::filesystem::file_size(saved), std::uintmax_t(369 + 10 * 16));
        QCOMPARE(f.windowTitle(),
                 QString::fromStdString("Программатор ДУН-7 - файл " + saved.string()));
        QVERIFY(f.CBoxUstr->hasFocus());  // the save moved the focus to the first control

        auto reopened = newWindow();
        rig_->openScheme(*reopened, saved);
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(reopened->CBoxUstrZ->currentText(), QString("3"));
        QCOMPARE(reopened->CBoxUstr->currentText(), QString("3"));
        QVERIFY(reopened->PVnKvit->isChecked());
        QCOMPARE(reopened->grid.labelPanels[24].caption, std::string("Ключ МР"));
        QCOMPARE(reopened->grid.outputLabelPanels[1].caption, std::string("Табло"));
        QCOMPARE(reopened->grid.labelPanels[0].caption, std::string(10, ' '));
    }

    // Opening a file or creating a configuration over changed data asks first; Yes saves
    // them, No goes on without saving.
    void replacingTheSchemeAsksBeforeDiscardingChanges_data() {
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("save");
        QTest::newRow("open, Yes: saved first") << false << true;
        QTest::newRow("open, No: discarded") << false << false;
        QTest::newRow("create, Yes: saved first") << true << true;
        QTest::newRow("create, No: discarded") << true << false;
    }
    void replacingTheSchemeAsksBeforeDiscardingChanges() {
        QFETCH(bool, create);
        QFETCH(bool, save);
        TForm1& f = rig_->form();
        f.setAccessLevel([] { return 1; });
        rig_->createScheme("24", "0");
        QVERIFY(rig_->ui.boxes.empty());  // nothing changed yet: no question
        f.progDun.modified = 1;
        const auto target = test::writeScheme(rig_->dir / "b.dun", test::labelledScheme12x4());
        rig_->ui.answers = {save ? MsgAnswer::Yes : MsgAnswer::No};
        rig_->files.saveAnswers = {(rig_->dir / "a.dun").string()};
        rig_->files.openAnswers = {target.string()};
        if (create) {
            // Typed and left, as an operator does: the model takes the code at once.
            f.Edit1->setText("12");
            f.Edit2->setText("4");
            f.EditNPortExit(f.Edit1);
            f.EditNPortExit(f.Edit2);
            QTest::mouseClick(f.Button2, Qt::LeftButton);
        } else {
            f.AOpenFile->trigger();
        }

        QVERIFY(!rig_->ui.boxes.empty());
        QCOMPARE(rig_->ui.boxes[0].text, kSaveQuestion);
        QCOMPARE(rig_->ui.boxes[0].caption, std::string("Подтвердите запись в файл"));
        QCOMPARE(rig_->ui.boxes[0].icon, MsgIcon::Question);
        QCOMPARE(rig_->ui.boxes[0].buttons, MsgButtons::YesNo);
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->files.saveDialogs, save ? 1 : 0);
        QCOMPARE(std::filesystem::exists(rig_->dir / "a.dun"), save);
        // What was saved is the 24/0 scheme on screen, even with the fields on the next code.
        if (save)
            QCOMPARE(std::filesystem::file_size(rig_->dir / "a.dun"), std::uintmax_t(369 + 240));
        QCOMPARE(f.progDun.modified, save ? 0 : 1);
        // and then the scheme was replaced
        QCOMPARE(f.progDun.inputCount(), 16);
        QCOMPARE(f.Edit1->text(), QString("12"));
    }

    // Without a replacement the commands use the file dialogs, filter and rules included.
    void realFileDialogs() {
        const auto window = rig_->makeWindow({});
        TForm1& f = *window;
        f.setAccessLevel([] { return 1; });
        test::createScheme(f, "12", "4");
        f.progDun.modified = 1;
        QVERIFY(test::showExposed(f));
        const QString workingFolder = QDir::currentPath();
        QStringList seen;
        const auto inspect = [&seen, &f](QFileDialog::AcceptMode mode) {
            return [&seen, &f, mode](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->parentWidget(), &f);
                QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
                QCOMPARE(dialog->acceptMode(), mode);
                QCOMPARE(dialog->nameFilters(),
                         QStringList({"Файлы типа .dun (*.dun)", "Все файлы (*.*)"}));
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                QVERIFY(types);
                QCOMPARE(types->itemText(0), QString("Файлы типа .dun"));
                QCOMPARE(types->itemText(1), QString("Все файлы"));
                if (mode == QFileDialog::AcceptOpen) {
                    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
                } else {
                    QCOMPARE(dialog->defaultSuffix(), QString("dun"));
                    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
                }
                seen << dialog->windowTitle();
                dialog->reject();
            };
        };
        test::ModalScript script;
        script.then(inspect(QFileDialog::AcceptSave)).then(inspect(QFileDialog::AcceptOpen));
        f.SaveFileClick();
        rig_->ui.answers = {MsgAnswer::No};
        f.OpenFileClick();
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());
        QCOMPARE(seen.size(), 2);
        QCOMPARE(QDir::currentPath(), workingFolder);
        // Open asked about the changed data first, and No went on to the dialog.
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->ui.boxes[0].text, kSaveQuestion);
    }
};

QTEST_MAIN(SchemeFileWindowTest)
#include "scheme_file_window_test.moc"
