// Clicks on the main window's grid through the grid widget: selection highlight, the in-place
// output label editor, the contact-state buttons and the external-acknowledgement button.
// With DUN7_SCREENSHOT_DIR set, a picture of a selected row with an open label editor is saved
// there for looking at.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "window_rig.h"

using namespace dun7;

class GridClicksTest : public QObject {
    Q_OBJECT

    // Without dialogs: a click that starts a command only selects and triggers its action.
    std::optional<test::WindowRig<>> rig_;

    // An AND block 1 fed by input `input`, drawn as a load draws it.
    void defineBlock(int input) {
        TProgDunClass& m = rig_->form().progDun;
        m.blockRecords[0].setType(BlockType::And);
        m.blockRecords[0].blockInputs[1].sourceByte =
            static_cast<std::uint8_t>(BlockInput::kDirectBit | input);
        m.blockCount = 1;
        m.showBlock(0);
        m.showBlockInputUse();
        rig_->form().refreshView();
    }

private slots:
    void init() { rig_.emplace(); }
    void cleanup() { rig_.reset(); }

    void inputNumberTogglesAndBlockNumberTakesOver() {
        TForm1& f = rig_->createScheme("12", "4");
        defineBlock(1);
        const GridElement& input = f.grid.numberPanels[26];
        const GridElement& block = f.grid.blockNumberPanels[0];

        rig_->click(GridArray::NumberPanels, 26);
        QCOMPARE(f.progDun.selectedSlot, 26);
        QCOMPARE(input.background, colour::kAqua);
        rig_->click(GridArray::NumberPanels, 26);
        QCOMPARE(f.progDun.selectedSlot, -1);
        QCOMPARE(input.background, colour::kButtonFace);

        rig_->click(GridArray::NumberPanels, 26);
        rig_->click(GridArray::BlockNumberPanels, 0);
        QCOMPARE(f.progDun.selectedSlot, -1);
        QCOMPARE(f.progDun.selectedBlock, 0);
        QCOMPARE(input.background, colour::kButtonFace);
        QCOMPARE(block.background, colour::kAqua);

        // The block's symbol is part of its body: it selects and starts the block command.
        QSignalSpy programBlock(f.AFB, &QAction::triggered);
        rig_->click(GridArray::BlockSymbols, 0);
        QCOMPARE(programBlock.count(), 1);
        QCOMPARE(f.progDun.selectedBlock, 0);
        QCOMPARE(f.progDun.modified, 0);
    }

    void cellClickSelectsTheRowAndStartsItsCommand() {
        TForm1& f = rig_->createScheme("12", "4");
        f.progDun.slotRecords[3].setSignalType(SignalType::Alarm);
        f.progDun.showSignal(3, SignalType::Alarm, 7);
        f.refreshView();
        QSignalSpy signalling(f.ASign, &QAction::triggered);
        rig_->click(GridArray::CellNumberTexts, 3);
        rig_->click(GridArray::SignalCells, 3);
        QCOMPARE(signalling.count(), 2);
        QCOMPARE(f.progDun.selectedSlot, 3);
        QCOMPARE(f.grid.numberPanels[3].background, colour::kAqua);
    }

    void outputNumberOpensTheLabelEditorWhichCommitsOnLeaving() {
        TForm1& f = rig_->createScheme("24", "16");
        QVERIFY(rig_->showActive());
        f.progDun.setOutputLabel(12, "Старое");

        rig_->click(GridArray::OutputNumberPanels, 12);
        QCOMPARE(f.progDun.selectedOutputLabel, 12);
        QCOMPARE(f.grid.outputNumberPanels[12].background, colour::kAqua);
        QVERIFY(f.EditText->isVisible());
        QVERIFY(f.EditText->hasFocus());
        QCOMPARE(f.EditText->text(), QString("Старое"));
        // Over the label of output 13, which lies in the second module panel.
        const QRect label = f.gridWidget->elementRect(GridArray::OutputLabelPanels, 12);
        QCOMPARE(f.EditText->pos(), label.topLeft() + QPoint(8, 8));

        // The label's text is selected: typing replaces it.
        QTest::keyClicks(f.EditText, "Pump 1");  // test keys are Latin-1 only
        QCOMPARE(f.progDun.modified, 0);
        // A click elsewhere on the grid commits (a changed label is an edit) and leaves the
        // editor open.
        rig_->click(GridArray::NumberPanels, 5);
        QCOMPARE(f.grid.outputLabelPanels[12].caption, std::string("Pump 1"));
        QCOMPARE(f.progDun.modified, 1);
        QVERIFY(f.EditText->isVisible());
        QCOMPARE(f.progDun.selectedOutputLabel, 12);
        QCOMPARE(f.progDun.selectedSlot, 5);

        // Any loss of the focus commits; an empty label becomes ten blanks.
        f.EditText->setFocus();
        f.EditText->clear();
        f.Edit1->setFocus();
        QCOMPARE(f.grid.outputLabelPanels[12].caption, std::string(10, ' '));
        QCOMPARE(f.EditText->text(), QString(10, ' '));

        // Another output's number takes the editor over to that output.
        f.EditText->setFocus();
        f.EditText->setText("Вентилятор");
        rig_->click(GridArray::OutputNumberPanels, 1);
        QCOMPARE(f.grid.outputLabelPanels[12].caption, std::string("Вентилятор"));
        QCOMPARE(f.grid.outputNumberPanels[12].background, colour::kButtonFace);
        QCOMPARE(f.EditText->text(), QString(10, ' '));
        QCOMPARE(
            f.EditText->pos(),
            f.gridWidget->elementRect(GridArray::OutputLabelPanels, 1).topLeft() + QPoint(8, 8));

        // Its own number closes it; the text typed last is kept.
        f.EditText->setText("Насос 2");
        test::saveScreenshot(f, "selection.png");
        rig_->click(GridArray::OutputNumberPanels, 1);
        QCOMPARE(f.progDun.selectedOutputLabel, -1);
        QVERIFY(f.EditText->isHidden());
        QCOMPARE(f.grid.outputLabelPanels[1].caption, std::string("Насос 2"));
        QCOMPARE(f.grid.outputNumberPanels[1].background, colour::kButtonFace);
        QCOMPARE(f.progDun.selectedSlot, 5);
    }

    // A new output's label is ten blanks, the editor's whole length: unselected, they would
    // leave no room for a typed key.
    void aNewOutputLabelCanBeTypedAtOnce() {
        TForm1& f = rig_->createScheme("12", "4");
        QVERIFY(rig_->showActive());
        rig_->click(GridArray::OutputNumberPanels, 0);
        QCOMPARE(f.EditText->text(), QString(10, ' '));
        QTest::keyClicks(f.EditText, "Siren");
        QCOMPARE(f.EditText->text(), QString("Siren"));
    }

    // Clicks on a disabled contact button do nothing; the operator must see which ones those
    // are. The glyph of a disabled button has no dark strokes.
    void aDisabledContactButtonIsDrawnGreyed() {
        TForm1& f = rig_->createScheme("12", "4");
        f.progDun.selectedSlot = 2;
        f.progDun.setInputProcessing(true);
        f.refreshView();
        QVERIFY(f.grid.contactButtons[2].enabled);
        QVERIFY(!f.grid.contactButtons[3].enabled);
        const QImage shot = f.gridWidget->grab().toImage();
        const auto darkPixels = [&](int slot) {
            const QRect r = f.gridWidget->elementRect(GridArray::ContactButtons, slot);
            int dark = 0;
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
                for (int x = r.left() + 2; x < r.right() - 1; ++x) {
                    if (qGray(shot.pixel(x, y)) < 0x60) ++dark;
                }
            }
            return dark;
        };
        QVERIFY(darkPixels(2) > 10);
        QCOMPARE(darkPixels(3), 0);
        QCOMPARE(darkPixels(24), 0);
    }

    void contactButtonSetsTheNormallyOpenBit() {
        TForm1& f = rig_->createScheme("12", "4");
        f.progDun.selectedSlot = 2;
        f.progDun.setInputProcessing(true);
        f.progDun.slotRecords[2].setSignalType(SignalType::Warning);
        f.refreshView();
        rig_->click(GridArray::ContactButtons, 2);
        QVERIFY(f.grid.contactButtons[2].down);
        QCOMPARE(f.progDun.slotRecords[2].signalByte, std::uint8_t(0x60));
        QCOMPARE(f.progDun.modified, 1);
        rig_->click(GridArray::ContactButtons, 2);
        QCOMPARE(f.progDun.slotRecords[2].signalByte, std::uint8_t(0x40));
        QCOMPARE(f.progDun.selectedSlot, 2);  // no selection change
    }

    void externalAckTakesTheLastInput() {
        TForm1& f = rig_->createScheme("12", "4");
        defineBlock(16);
        TProgDunClass& m = f.progDun;
        m.slotRecords[27] = {0x45, 0x01, 0x00, 0x03};
        m.processingFlags[15] = 1;
        f.CBoxUstrZ->setCurrentIndex(4);
        emit f.CBoxUstrZ->activated(4);

        QTest::mouseClick(f.PVnKvit, Qt::LeftButton);
        QVERIFY(f.PVnKvit->isChecked());
        QCOMPARE(m.deviceByte(), std::uint8_t(4 | kExternalAckBit));
        QCOMPARE(m.slotRecords[27], SignalRecord{});
        QCOMPARE(m.blockRecords[0].blockInputs[1].sourceByte, std::uint8_t(0));
        QCOMPARE(m.processingFlags[15], std::uint8_t(0));
        QCOMPARE(m.modified, 1);
        const auto label13 = static_cast<int>(Heading::Label13);
        QVERIFY(f.gridWidget->isShown(GridArray::Headings, label13));
        QCOMPARE(f.gridWidget->elementRect(GridArray::Headings, label13).top(),
                 f.gridWidget->elementRect(GridArray::NumberPanels, 27).top() + 12);

        QTest::mouseClick(f.PVnKvit, Qt::LeftButton);
        QCOMPARE(m.deviceByte(), std::uint8_t(4));
        QVERIFY(!f.gridWidget->isShown(GridArray::Headings, label13));
        QCOMPARE(m.slotRecords[27], SignalRecord{});  // nothing comes back
    }
};

QTEST_MAIN(GridClicksTest)
#include "grid_clicks_test.moc"
