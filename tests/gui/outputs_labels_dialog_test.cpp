// The outputs dialog and the text label dialog driven through the main window: the row is
// selected on the grid, the command runs from its action, the dialog is filled in as an
// operator would. With DUN7_SCREENSHOT_DIR set, pictures of both dialogs are saved there.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "modal_script.h"
#include "window_rig.h"

using namespace dun7;

class OutputsLabelsDialogTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<>> rig_;

    // Runs the script against the dialogs that the action opens.
    static void run(QAction* action, test::ModalScript& script) {
        action->trigger();
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());
    }

private slots:
    void init() { rig_.emplace(test::WindowOptions{.dialogs = true}); }
    void cleanup() { rig_.reset(); }

    void outputsDialogEditsTheMasksAndBlockingOfTheRow() {
        TForm1& f = rig_->form();
        // Without a scheme the command only offers to create one.
        rig_->ui.answers = {MsgAnswer::No};
        rig_->countExitCommands();
        f.ABlVyh->trigger();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t{1});
        QCOMPARE(rig_->ui.boxes[0].text, std::string("Схема не создана. Будете создавать?"));
        QCOMPARE(rig_->exitCommands, 1);
        rig_->ui.boxes.clear();

        rig_->createScheme("24", "8");  // four outputs on each module
        f.progDun.slotRecords[5].delayByte = 0x45;
        rig_->click(GridArray::NumberPanels, 5);

        test::ModalScript script;
        script.then([](QWidget* w) {
            auto* d = qobject_cast<TFormVyh*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Программирование выходов ДУН-7"));
            QCOMPARE(d->Label2->text(), QString("6"));
            QVERIFY(d->LabNVh->isVisible());
            QVERIFY(d->Label6->isVisible());
            for (int p = 0; p < 16; ++p) QCOMPARE(d->panels[p]->isVisible(), p % 8 < 4);
            QVERIFY(d->CheckBox1->hasFocus());

            for (int p : {1, 3, 8, 0, 0}) QTest::mouseClick(d->panels[p], Qt::LeftButton);
            QCOMPARE(d->panels[0]->palette().color(QPalette::Window), QColor(192, 192, 192));
            QCOMPARE(d->panels[1]->palette().color(QPalette::Window), QColor(128, 128, 0));
            QTest::mouseClick(d->CheckBox1, Qt::LeftButton, {}, QPoint(8, 8));
            QVERIFY(d->CheckBox1->hasFocus());
            QTest::keyClick(d->CheckBox1, Qt::Key_Return);
            QVERIFY(d->OK->hasFocus());
            test::saveScreenshot(*d, "outputs_dialog.png");
            QTest::mouseClick(d->OK, Qt::LeftButton);
        });
        run(f.ABlVyh, script);

        const SignalRecord& record = f.progDun.slotRecords[5];
        QCOMPARE(record.relayMask1, std::uint8_t{0x0A});
        QCOMPARE(record.relayMask2, std::uint8_t{0x01});
        QCOMPARE(record.delayByte, std::uint8_t{0xC5});
        QCOMPARE(f.grid.module1Lists[5].caption, std::string("2,4,"));
        QCOMPARE(f.grid.module2Lists[5].caption, std::string("1,"));
        QVERIFY(f.grid.blockingMarkers[5].visible);
        QVERIFY(f.gridWidget->isShown(GridArray::OutputCells, 5));
        QCOMPARE(f.progDun.modified, 1);

        // The row's output cell opens the dialog again with what was stored; Escape does not
        // close it, the close box takes it as it stands, here unchanged.
        test::ModalScript again;
        again.then([](QWidget* w) {
            auto* d = qobject_cast<TFormVyh*>(w);
            QVERIFY(d);
            QVERIFY(d->CheckBox1->isChecked());
            QCOMPARE(d->panels[3]->palette().color(QPalette::Window), QColor(128, 128, 0));
            QTest::keyClick(d, Qt::Key_Escape);  // no cancel key
            QVERIFY(d->isVisible());
            d->close();
        });
        rig_->click(GridArray::OutputCells, 5);
        QVERIFY(again.finished());
        QCOMPARE(record, (SignalRecord{0, 0x0A, 0x01, 0xC5}));
        QVERIFY(rig_->ui.boxes.empty());
    }

    void labelDialogSetsTheLabelAndProcessing() {
        TForm1& f = rig_->createScheme("12", "4");

        // Nothing selected: a warning and no dialog.
        f.AText->trigger();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t{1});
        QCOMPARE(rig_->ui.boxes[0].text, std::string("Не выбран № входа"));
        rig_->ui.boxes.clear();

        // An output label typed in place reaches its panel before the dialog opens.
        rig_->click(GridArray::NumberPanels, 8);  // input 9
        rig_->click(GridArray::OutputNumberPanels, 0);
        f.EditText->setText("Pump");

        test::ModalScript script;
        script.then([](QWidget* w) {
            auto* d = qobject_cast<TFormVkl*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Включение в обработку входа ДУН-7"));
            QCOMPARE(d->Label2->text(), QString("9"));
            QCOMPARE(d->EditText->text(), QString(10, ' '));
            QVERIFY(d->EditText->hasFocus());
            QVERIFY(!d->SBVkl->isChecked());
            d->EditText->clear();
            QTest::keyClicks(d->EditText, "Inlet 9 (north)");
            QTest::mouseClick(d->SBVkl, Qt::LeftButton);
            QTest::keyClick(d->EditText, Qt::Key_Return);
            QVERIFY(d->OK->hasFocus());
            test::saveScreenshot(*d, "label_dialog.png");
            // Neither Escape nor a click on one of its labels closes it.
            QTest::keyClick(d, Qt::Key_Escape);
            QTest::keyClick(d->OK, Qt::Key_Escape);
            for (QWidget* label : {d->Label1, d->LabNVh, d->Label2, d->Label3})
                QTest::mouseClick(label, Qt::LeftButton);
            QVERIFY(d->isVisible());
            // A click on the dialog's free area closes it.
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, d->height() - 5));
        });
        run(f.AText, script);

        QCOMPARE(f.grid.outputLabelPanels[0].caption, std::string("Pump"));
        QCOMPARE(f.grid.labelPanels[8].caption, std::string("Inlet 9 (n"));
        QCOMPARE(f.progDun.processingMask[1], std::uint8_t{0x01});
        QVERIFY(f.grid.contactButtons[8].enabled);
        QCOMPARE(f.progDun.modified, 1);

        // Cleared and switched off: ten blanks, out of processing.
        test::ModalScript again;
        again.then([](QWidget* w) {
            auto* d = qobject_cast<TFormVkl*>(w);
            QVERIFY(d);
            QVERIFY(d->SBVkl->isChecked());
            d->EditText->clear();
            QTest::mouseClick(d->SBVkl, Qt::LeftButton);
            QTest::mouseClick(d->OK, Qt::LeftButton);
        });
        run(f.AText, again);
        QCOMPARE(f.grid.labelPanels[8].caption, std::string(10, ' '));
        QCOMPARE(f.progDun.processingMask[1], std::uint8_t{0x00});
        QVERIFY(!f.grid.contactButtons[8].enabled);
        QVERIFY(rig_->ui.boxes.empty());
    }
};

QTEST_MAIN(OutputsLabelsDialogTest)
#include "outputs_labels_dialog_test.moc"
