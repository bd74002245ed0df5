// The signalling and delay dialogs driven through the main window's commands. With
// DUN7_SCREENSHOT_DIR set, pictures of both dialogs are saved there for looking at.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "editor/obrsign_mb.h"
#include "editor/obrza_mb.h"
#include "modal_script.h"
#include "window_rig.h"

using namespace dun7;

// Every test function gets its own window rig with the dialogs built, so a dialog's state from one
// test never reaches the next.
class SignalDelayDialogTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<>> rig_;
    TFormSig* sig_ = nullptr;
    TFormZa* za_ = nullptr;

private slots:
    void init() {
        // sig_ and za_ point into the rig's dialogs and dangle once cleanup resets the rig; they
        // are only valid while a test runs.
        rig_.emplace(test::WindowOptions{.dialogs = true});
        sig_ = rig_->dialogs().sig;
        za_ = rig_->dialogs().za;
    }
    void cleanup() { rig_.reset(); }

    void signallingTakesTheCellFromAnotherInput() {
        TForm1& f = rig_->createScheme("12", "4");
        TProgDunClass& m = f.progDun;
        m.slotRecords[1].signalByte = 0x63;  // input 2: warning on cell 3, normally open
        m.showSignal(1, SignalType::Warning, 3);
        // The record and the grid are changed directly, so the view is refreshed before clicking
        // to make the cell for input 2 appear.
        f.refreshView();
        // The panel at index 4 belongs to input 5, which is why the dialog's Label2 shows "5".
        rig_->click(GridArray::NumberPanels, 4);

        test::ModalScript script;
        script.then([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(sig_));
            QCOMPARE(sig_->windowTitle(), QString("Задание типа сигнализации ДУН-7"));
            QCOMPARE(sig_->Label2->text(), QString("5"));
            QVERIFY(sig_->LabNVh->isVisible());
            QCOMPARE(sig_->Edit1->text(), QString("0"));
            QVERIFY(sig_->radioItems[0]->isChecked());

            // Letters and Escape are input errors; the dialog stays up.
            QTest::keyClick(sig_->Edit1, Qt::Key_Q);
            // The refused letter leaves "00" in the field and a " Ошибка ввода " box; Escape
            // produces a second box of the same text and the dialog stays open.
            QCOMPARE(sig_->Edit1->text(), QString("00"));
            QTest::keyClick(sig_->Edit1, Qt::Key_Escape);
            QVERIFY(sig_->isVisible());
            QCOMPARE(rig_->boxTexts(), (QStringList{" Ошибка ввода ", " Ошибка ввода "}));

            sig_->radioItems[2]->click();
            sig_->Edit1->clear();
            QTest::keyClicks(sig_->Edit1, "3");
            // Return only moves on to OK, so the OK click below is what accepts.
            QTest::keyClick(sig_->Edit1, Qt::Key_Return);  // on to OK
            test::saveScreenshot(*sig_, "signalling_dialog.png");
            QTest::mouseClick(sig_->OK, Qt::LeftButton);
        });
        // The trigger opens the modal dialog, and the script runs inside its event loop; finished
        // and not stuck show that the step ran and the dialog closed.
        f.ASign->trigger();
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());

        // Cell 3 moves from input 2 to input 5. Input 2 keeps 0x20 and loses its signal cell,
        // while input 5 gets 0x83 with caption "авар." and cell number "3". The scheme is marked
        // modified.
        QCOMPARE(m.slotRecords[1].signalByte, std::uint8_t(0x20));
        QCOMPARE(m.slotRecords[4].signalByte, std::uint8_t(0x83));
        QVERIFY(!f.gridWidget->isShown(GridArray::SignalCells, 1));
        QVERIFY(f.gridWidget->isShown(GridArray::SignalCells, 4));
        QCOMPARE(f.grid.signalCells[4].caption, std::string("авар."));
        QCOMPARE(f.grid.cellNumberTexts[4].caption, std::string("3"));
        QCOMPARE(m.modified, 1);

        // A click on the new cell opens the dialog again with what the row has now; closing
        // it with the close box takes what it shows.
        rig_->ui.boxes.clear();
        test::ModalScript again;
        again.then([&](QWidget*) {
            QCOMPARE(sig_->Edit1->text(), QString("3"));
            QVERIFY(sig_->radioItems[2]->isChecked());
            sig_->radioItems[3]->click();
            sig_->close();
        });
        rig_->click(GridArray::SignalCells, 4);
        QVERIFY(again.finished());
        // Picking the fourth radio and closing by the close box stores 0xC3; closing counts as
        // accepting what the dialog shows.
        QCOMPARE(m.slotRecords[4].signalByte, std::uint8_t(0xC3));
        QVERIFY(rig_->ui.boxes.empty());
    }

    void delayOfABlockOutput() {
        TForm1& f = rig_->createScheme("12", "4");
        TProgDunClass& m = f.progDun;
        // Block 2, at index 1, is set up as an OR block with only blocking set; blockCount and the
        // show calls give it a panel on the grid before the click.
        m.blockRecords[1].setType(BlockType::Or);
        m.blockRecords[1].blockOutput.delayByte = 0x80;  // blocking only
        m.blockCount = 1;
        m.showBlock(1);
        m.showBlockInputUse();
        f.refreshView();
        rig_->click(GridArray::BlockNumberPanels, 1);

        test::ModalScript script;
        script.then([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(za_));
            QCOMPARE(za_->windowTitle(), QString("Программ. задерж. выходов ДУН-7"));
            QCOMPARE(za_->Label2->text(), QString("ФБЛ 2"));
            QVERIFY(!za_->LabNVh->isVisible());
            QCOMPARE(za_->EditDiskr->text(), QString("1"));
            QCOMPARE(za_->EditT->text(), QString("0"));
            // Focus starts on the step field, and Return moves it to the time field.
            QVERIFY(za_->EditDiskr->hasFocus());

            za_->EditDiskr->clear();
            QTest::keyClicks(za_->EditDiskr, "10");
            QTest::keyClick(za_->EditDiskr, Qt::Key_Return);
            QVERIFY(za_->EditT->hasFocus());
            za_->EditT->clear();
            // Return on an empty time field is an input error, and the field is left with "00".
            QTest::keyClick(za_->EditT, Qt::Key_Return);  // empty: an input error
            QCOMPARE(za_->EditT->text(), QString("00"));
            za_->EditT->clear();
            QTest::keyClicks(za_->EditT, "6");
            test::saveScreenshot(*za_, "delay_dialog.png");
            // Closing by the close box with step 10 and time 6 stores 0xC6, and the delay cell
            // then shows "60".
            za_->close();
        });
        f.AZader->trigger();
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());

        QCOMPARE(rig_->boxTexts(), QStringList{" Ошибка ввода "});
        QCOMPARE(m.blockRecords[1].blockOutput.delayByte, std::uint8_t(0xC6));
        QVERIFY(f.gridWidget->isShown(GridArray::DelayCells, design::kFirstBlockRow + 1));
        QCOMPARE(f.grid.delayTexts[design::kFirstBlockRow + 1].caption, std::string("60"));

        // A refused step removes the delay; blocking stays.
        rig_->ui.boxes.clear();
        test::ModalScript again;
        again.then([&](QWidget*) {
            // Step "5" is refused with a second box, and the delay is removed. The byte drops back
            // to 0x80, so blocking stays and the delay cell disappears.
            za_->EditDiskr->setText("5");
            QTest::mouseClick(za_->OK, Qt::LeftButton);
        });
        rig_->click(GridArray::DelayTexts, design::kFirstBlockRow + 1);
        QVERIFY(again.finished());
        QCOMPARE(rig_->boxTexts(),
                 (QStringList{" Ошибка ввода ", "Не задана дискретность времени задержки"}));
        QCOMPARE(m.blockRecords[1].blockOutput.delayByte, std::uint8_t(0x80));
        QVERIFY(!f.gridWidget->isShown(GridArray::DelayCells, design::kFirstBlockRow + 1));
    }
};

// QTEST_MAIN builds a QApplication, which the real windows and dialogs need.
QTEST_MAIN(SignalDelayDialogTest)
#include "signal_delay_dialog_test.moc"
