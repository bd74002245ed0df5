// The function-block dialog driven through the main window's command. With
// DUN7_SCREENSHOT_DIR set, a picture of the dialog is saved there for looking at.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrfb_mb.h"
#include "editor/obrprog.h"
#include "modal_script.h"
#include "window_rig.h"

using namespace dun7;

// Each test gets a fresh window rig built with dialogs in init and destroyed in cleanup, so no
// block or dialog state carries from one test to the next.
class BlockDialogTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<>> rig_;
    // Taken from the rig's dialogs in init; it is valid only until cleanup resets the rig.
    TFormFB* fb_ = nullptr;

private slots:
    void init() {
        rig_.emplace(test::WindowOptions{.dialogs = true});
        fb_ = rig_->dialogs().fb;
    }
    void cleanup() { rig_.reset(); }

    void commandCreatesTheFirstBlockAndScrollsToIt() {
        TForm1& f = rig_->createScheme("12", "4");
        TProgDunClass& m = f.progDun;
        QVERIFY(rig_->show());  // the scroll box takes its range from a grid on the screen
        // Input slot 4 is selected before the command, so the script can check that opening the
        // dialog clears that highlight.
        rig_->click(GridArray::NumberPanels, 4);

        test::ModalScript script;
        // These steps run while the dialog is modal, that is, inside the trigger call further
        // down, not at this point in the test.
        script.then([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(fb_));
            QCOMPARE(fb_->windowTitle(), QString("Программирование функц.блоков"));
            QCOMPARE(fb_->LabNFB->text(), QString("1"));
            QCOMPARE(fb_->Label9->text(), QString("создание"));
            QVERIFY(fb_->radioItems[0]->isChecked());
            QVERIFY(fb_->radioItems[0]->hasFocus());
            // The input selection is gone and the new block is highlighted behind the dialog.
            QCOMPARE(f.grid.numberPanels[4].background, colour::kButtonFace);
            QCOMPARE(f.grid.blockNumberPanels[0].background, colour::kAqua);

            // Hysteresis takes two inputs; another type gives the last two back.
            fb_->radioItems[5]->click();
            QVERIFY(!fb_->EditVx3->isEnabled());
            QCOMPARE(fb_->EditVx4->text(), QString("0"));
            fb_->radioItems[2]->click();
            QVERIFY(fb_->EditVx4->isEnabled());

            // The lists share the numeric key filter: Down is an input error and the item stays.
            fb_->ComboBox1->setFocus();
            QTest::keyClick(fb_->ComboBox1, Qt::Key_Down);
            QCOMPARE(fb_->ComboBox1->currentIndex(), 0);
            QCOMPARE(rig_->boxTexts(), QStringList{" Ошибка ввода "});
            // The item is chosen directly after the rejected key; with input 3 typed below, it
            // yields the source byte 0x83 checked after the dialog closes.
            fb_->ComboBox1->setCurrentIndex(1);

            fb_->EditVx1->setFocus();
            fb_->EditVx1->clear();
            QTest::keyClicks(fb_->EditVx1, "3");
            // Return moves the focus on to the next field, which here is ComboBox3.
            QTest::keyClick(fb_->EditVx1, Qt::Key_Return);
            QVERIFY(fb_->ComboBox3->hasFocus());
            fb_->EditVx2->setText("17");  // past the 16 inputs
            fb_->EditVx4->setText("");    // an empty field closes as "00"
            test::saveScreenshot(*fb_, "block_dialog.png");
            // OK applies the fields: the out-of-range 17 raises the second input error and EditVx2
            // is rewritten to "00".
            QTest::mouseClick(fb_->OK, Qt::LeftButton);
        });
        // Opens the dialog modally; the script above runs inside this call, so the checks after it
        // see what the dialog left.
        f.AFB->trigger();
        // Both must hold, or the checks inside the script may not have run.
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());

        QCOMPARE(rig_->boxTexts(), (QStringList{" Ошибка ввода ", " Ошибка ввода "}));
        QCOMPARE(fb_->EditVx2->text(), QString("00"));
        // Radio item 2, the last one clicked, gives the Nand type; the rejected second input stays
        // 0.
        QCOMPARE(m.blockRecords[0].blockType, blockTypeCode(BlockType::Nand));
        QCOMPARE(m.blockRecords[0].blockInputs[0].sourceByte, std::uint8_t(0x83));
        QCOMPARE(m.blockRecords[0].blockInputs[1].sourceByte, std::uint8_t(0));
        QCOMPARE(m.blockCount, 1);
        QCOMPARE(m.selectedBlock, 0);
        QCOMPARE(m.modified, 1);
        QVERIFY(f.gridWidget->isShown(GridArray::BlockBodies, 0));
        QVERIFY(f.gridWidget->isShown(GridArray::InputLines, 0));
        QVERIFY(f.gridWidget->isShown(GridArray::TapLines, 2));
        QScrollBar* bar = f.ScrollBox1->verticalScrollBar();
        // The scroll box has moved to the new block: the block's scroll top, clamped to the bar's
        // maximum.
        QVERIFY(bar->value() > 0);
        QCOMPARE(bar->value(), std::min(m.blockScrollTop(), bar->maximum()));
    }

    void bodyClickCorrectsAndNoTypeDeletes() {
        TForm1& f = rig_->createScheme("24", "8");
        TProgDunClass& m = f.progDun;
        m.blockRecords[0].setType(BlockType::And);
        m.blockRecords[0].blockInputs[0].sourceByte = 0x81;
        m.blockRecords[1].setType(BlockType::Or);
        m.blockRecords[1].blockInputs[1].sourceByte = 0xC1;  // block 1's output, direct
        // The count and drawing are set by hand, as a load would leave them, before the click
        // opens the dialog in correction mode.
        m.blockCount = 2;
        m.showBlock(0);
        m.showBlock(1);
        m.showBlockInputUse();
        f.refreshView();

        test::ModalScript script;
        script.then([&](QWidget*) {
            QCOMPARE(fb_->Label9->text(), QString("коррекция"));
            QVERIFY(fb_->radioItems[1]->isChecked());
            QCOMPARE(fb_->ComboBox1->currentText(), QString("прямой"));
            QCOMPARE(fb_->ComboBox2->currentText(), QString("вход УСО "));
            QCOMPARE(fb_->EditVx1->text(), QString("1"));
            fb_->radioItems[0]->click();
            fb_->close();  // the close box applies what the dialog shows
        });
        // Clicking the block's symbol selects block 0 and starts the block command, which opens
        // the dialog.
        rig_->click(GridArray::BlockSymbols, 0);
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());

        // Removing a block asks no question and shows no box.
        QVERIFY(rig_->ui.boxes.empty());
        // Choosing no type deletes block 0: its type is cleared, block 1's input changes from 0xC1
        // to 0x40, the count drops to one and nothing stays selected.
        QCOMPARE(m.blockRecords[0].blockType, std::uint8_t(0));
        QCOMPARE(m.blockRecords[1].blockInputs[1].sourceByte, std::uint8_t(0x40));
        QCOMPARE(m.blockCount, 1);
        QCOMPARE(m.selectedBlock, -1);
        // Only block 0's drawing goes; block 1 remains, and the lines tied to the deleted block
        // are hidden.
        QVERIFY(!f.gridWidget->isShown(GridArray::BlockBodies, 0));
        QVERIFY(f.gridWidget->isShown(GridArray::BlockBodies, 1));
        QVERIFY(!f.gridWidget->isShown(GridArray::InputLines, 5));
        QVERIFY(!f.gridWidget->isShown(GridArray::FeedbackLines, 0));
    }
};

// Builds the application and runs every private slot, with init and cleanup around each.
QTEST_MAIN(BlockDialogTest)
#include "block_dialog_test.moc"
