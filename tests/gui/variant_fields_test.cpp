// The variant code fields Edit1 and Edit2 and the "Создать конфигурацию" button, driven through
// the real widgets with keys and clicks.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/key_down_code.h"
#include "editor/numeric_field_entry.h"
#include "editor/obrprog.h"
#include "modal_script.h"
#include "model/grid_geometry.h"
#include "scripted_ui.h"
#include "window_rig.h"

using namespace dun7;

namespace {

const std::string kInputError = " Ошибка ввода ";

// Records, with each box, the background the first code field shows while the box is up.
class WatchingUi : public test::ScriptedUi {
public:
    QLineEdit* field = nullptr;
    std::vector<QColor> fieldColours;

    MsgAnswer show(const MessageBox& box) override {
        if (field) fieldColours.push_back(field->palette().color(QPalette::Base));
        return ScriptedUi::show(box);
    }
};

}  // namespace

class VariantFieldsTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<WatchingUi>> rig_;

    void showActive() { QVERIFY(rig_->showActive()); }

    int inputErrors() const {
        int count = 0;
        for (const MessageBox& box : rig_->ui.boxes) count += box.text == kInputError ? 1 : 0;
        return count;
    }

private slots:
    void init() {
        rig_.emplace();
        rig_->ui.field = rig_->form().Edit1;
    }
    void cleanup() { rig_.reset(); }

    // The numeric fields' key filter: digits and editing keys go through, Enter in a filled
    // field moves on, anything else is refused with the input-error feedback and "00".
    void keyFilterVerdicts() {
        using K = EntryKey;
        using V = KeyVerdict;
        const struct {
            EntryKey key;
            const char* text;
            KeyVerdict answer;
        } cases[] = {
            {K::Digit, "1", V::Accepted},     {K::KeypadDigit, "1", V::Accepted},
            {K::Backspace, "1", V::Accepted}, {K::Shift, "1", V::Accepted},
            {K::Ctrl, "1", V::Accepted},      {K::CapsLock, "1", V::Accepted},
            {K::Left, "1", V::Accepted},      {K::Right, "1", V::Accepted},
            {K::Delete, "1", V::Accepted},    {K::NumLock, "1", V::Accepted},
            {K::Enter, "1", V::Enter},        {K::Enter, "", V::Refused},
            {K::Other, "1", V::Refused},
        };
        for (const auto& c : cases) {
            test::ScriptedUi ui;
            test::FakeEntryField field(c.text);
            QCOMPARE(filterEntryKey(ui, field, c.key), c.answer);
            const int refused = c.answer == V::Refused ? 1 : 0;
            QCOMPARE(static_cast<int>(ui.boxes.size()), refused);
            QCOMPARE(ui.beeps, refused);
            if (refused) {
                QCOMPARE(ui.boxes[0].text, kInputError);
                QCOMPARE(ui.boxes[0].icon, MsgIcon::None);
            }
            QCOMPARE(field.text(), refused ? std::string("00") : std::string(c.text));
            // Red while the box is up, white again afterwards.
            QVERIFY(field.backgrounds == (refused ? std::vector<Rgb>{colour::kRed, colour::kWhite}
                                                  : std::vector<Rgb>{}));
        }
    }

    // Reading the code fields: a part the field accepts is taken, the second judged against the
    // first as it stands after the first field; a refused part keeps its old value. Without a
    // first part the second is taken as typed, and a text that is no number is not taken.
    void readingTheCodeFields() {
        const struct {
            const char *text1, *text2;
            VariantCode before, after;
            bool refused;
            int errors;
        } cases[] = {
            {"12", "4", {0, 0}, {12, 4}, false, 0}, {"24", "8", {6, 6}, {24, 8}, false, 0},
            {"7", "4", {12, 0}, {12, 4}, true, 1},  // the old first part judges the second
            {"7", "5", {12, 4}, {12, 4}, true, 2},  // 12/5 is no variant either
            {"12", "5", {6, 6}, {12, 6}, true, 1},  // the new first part judges the second
            {"ab", "ab", {0, 0}, {0, 0}, true, 1},  // no first part: the second passes
        };
        for (const auto& c : cases) {
            test::ScriptedUi ui;
            test::FakeEntryField part1(c.text1);
            test::FakeEntryField part2(c.text2);
            VariantCode code = c.before;
            QCOMPARE(readVariantCodeFields(ui, &part1, &part2, code), c.refused);
            QCOMPARE(code, c.after);
            QCOMPARE(static_cast<int>(ui.boxes.size()), c.errors);
        }
    }

    // Qt's numbers for punctuation coincide with editing keys ('%' = 37 = Left, '.' = 46 =
    // Delete, '\'' = 39 = Right); each key must arrive as the key itself.
    void keyCodes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("key");  // -1: the field never sees the key
        const auto k = [](EntryKey key) { return static_cast<int>(key); };
        QTest::newRow("digit 0") << int(Qt::Key_0) << false << k(EntryKey::Digit);
        QTest::newRow("digit 9") << int(Qt::Key_9) << false << k(EntryKey::Digit);
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << k(EntryKey::KeypadDigit);
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << k(EntryKey::KeypadDigit);
        QTest::newRow("Return") << int(Qt::Key_Return) << false << k(EntryKey::Enter);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << k(EntryKey::Enter);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << k(EntryKey::Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << k(EntryKey::Delete);
        QTest::newRow("Left") << int(Qt::Key_Left) << false << k(EntryKey::Left);
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << false << k(EntryKey::NumLock);
        QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << false << k(EntryKey::CapsLock);
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << false << k(EntryKey::Ctrl);
        QTest::newRow("letter") << int(Qt::Key_A) << false << k(EntryKey::Other);
        QTest::newRow("percent") << int(Qt::Key_Percent) << false << k(EntryKey::Other);
        QTest::newRow("full stop") << int(Qt::Key_Period) << false << k(EntryKey::Other);
        QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << false << k(EntryKey::Other);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false << -1;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << false << -1;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << false << -1;
    }
    void keyCodes() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, key);
        const std::optional<EntryKey> mapped =
            entryKeyOf(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(mapped ? static_cast<int>(*mapped) : -1, key);
    }

    void refusedKeyNeverReachesTheField() {
        showActive();
        TForm1& f = rig_->form();
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "1");
        QCOMPARE(f.Edit1->text(), QString("1"));
        QVERIFY(rig_->ui.boxes.empty());

        QTest::keyClick(f.Edit1, Qt::Key_Period);
        QCOMPARE(f.Edit1->text(), QString("00"));
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
        QCOMPARE(rig_->ui.boxes[0].text, kInputError);
        QCOMPARE(rig_->ui.boxes[0].icon, MsgIcon::None);
        QCOMPARE(rig_->ui.beeps, 1);
        // Red while the message is up, white again afterwards.
        QCOMPARE(rig_->ui.fieldColours[0], QColor(Qt::red));
        QCOMPARE(f.Edit1->palette().color(QPalette::Base), QColor(Qt::white));

        // Alt leads to the menu and Tab moves on: neither is the field's business.
        f.Edit1->setFocus();
        QTest::keyClick(f.Edit1, Qt::Key_Alt);
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(1));
    }

    void enterMovesOnAndLeavingStoresTheCode() {
        showActive();
        TForm1& f = rig_->form();
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClick(f.Edit1, Qt::Key_Return);  // empty: refused
        QCOMPARE(inputErrors(), 1);
        QCOMPARE(f.Edit1->text(), QString("00"));
        QVERIFY(f.Edit1->hasFocus());

        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "24");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(f.Edit2->hasFocus());
        QCOMPARE(f.progDun.codePart1(), 24);
        QCOMPARE(inputErrors(), 1);

        // Leaving the second part derives the variant without creating it.
        f.Edit2->clear();
        QTest::keyClicks(f.Edit2, "8");
        QTest::keyClick(f.Edit2, Qt::Key_Tab);
        QCOMPARE(f.progDun.codePart2(), 8);
        QCOMPARE(f.progDun.inputCount(), 32);
        QCOMPARE(f.progDun.schemeCreated, 0);
        QCOMPARE(inputErrors(), 1);
    }

    void wrongFirstPartIsRefusedTwiceOnLeaving() {
        showActive();
        TForm1& f = rig_->form();
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "7");
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        QCOMPARE(inputErrors(), 2);
        QCOMPARE(rig_->ui.beeps, 2);
        QCOMPARE(f.Edit1->text(), QString("00"));
        QCOMPARE(f.progDun.codePart1(), 0);
        // The message box taking the focus away is no leaving: exactly two, not more.
        QCOMPARE(rig_->ui.boxes.size(), std::size_t(2));
    }

    void createThroughTheFieldsAndTheButton() {
        showActive();
        TForm1& f = rig_->form();
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "12");
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        f.Edit2->clear();
        QTest::keyClicks(f.Edit2, "4");
        QTest::keyClick(f.Edit2, Qt::Key_Tab);
        QVERIFY(f.Button2->hasFocus());
        QTest::keyClick(f.Button2, Qt::Key_Space);

        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(f.progDun.schemeCreated, 1);
        QCOMPARE(f.progDun.inputCount(), 16);
        // What the grid data says is what the window shows.
        const std::pair<QWidget*, StripControl> shown[] = {{f.CBoxUstrZ, StripControl::CBoxUstrZ},
                                                           {f.PVnKvit, StripControl::PVnKvit}};
        for (const auto& [widget, control] : shown) {
            QVERIFY(f.grid.control(control).visible);
            QVERIFY(widget->isVisible());
        }
        QVERIFY(f.PVnKvit->isEnabled());
        QVERIFY(!f.PVnKvit->isChecked());
        QCOMPARE(f.CBoxUstrZ->currentText(), QString("1"));
        QVERIFY(f.gridWidget->isShown(GridArray::NumberPanels, 11));
        QVERIFY(!f.gridWidget->isShown(GridArray::NumberPanels, 12));
        QVERIFY(f.gridWidget->isShown(GridArray::NumberPanels, 27));
        QVERIFY(!f.gridWidget->isShown(GridArray::NumberPanels, 28));
        QCOMPARE(f.grid.numberPanels[27].caption, std::string("16"));
        QVERIFY(f.gridWidget->isShown(GridArray::OutputNumberPanels, 3));
        QVERIFY(!f.gridWidget->isShown(GridArray::OutputNumberPanels, 4));
        QCOMPARE(f.gridWidget->height(),
                 f.grid.panel(GridPanel::PanDv).top + f.grid.panel(GridPanel::PanDv).height);
    }

    // However a code field gets the focus, a typed digit replaces its code ("8" then "1" must
    // not make "81").
    void aCodeFieldTakesTheFocusWithItsTextSelected() {
        showActive();
        TForm1& f = rig_->form();
        f.Button2->setFocus();
        f.Edit2->setText("81");
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        QTRY_COMPARE(f.Edit2->selectedText(), QString("81"));
        QTest::keyClicks(f.Edit2, "4");
        QCOMPARE(f.Edit2->text(), QString("4"));
    }

    // With real message boxes, which take the focus from the window while they are up.
    void realMessageBoxes() {
        rig_.emplace(test::WindowOptions{.realMessageBoxes = true});
        showActive();
        TForm1& f = rig_->form();
        int boxes = 0;
        const auto closeInputError = [&boxes](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->text(), QString::fromStdString(kInputError));
            ++boxes;
            box->accept();
        };
        test::ModalScript script;
        for (int step = 0; step < 4; ++step) script.then(closeInputError);

        // A refused key: one box; the box taking the focus is no leaving of the field.
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClick(f.Edit1, Qt::Key_X);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes, 1);
        QCOMPARE(f.Edit1->text(), QString("00"));
        QCOMPARE(f.focusWidget(), f.Edit1);  // still the window's field with the focus

        // A click on the button with a wrong first part: leaving the field refuses it twice, the
        // click is lost, and the button is not left held down.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Back in the window the field's text is selected: a digit typed now replaces the "00".
        QTRY_COMPARE(f.Edit1->selectedText(), QString("00"));
        f.Edit1->setText("7");
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes, 3);
        QVERIFY(!f.Button2->isDown());
        QCOMPARE(f.progDun.schemeCreated, 0);
        QVERIFY(!script.stuck());
    }
};

QTEST_MAIN(VariantFieldsTest)
#include "variant_fields_test.moc"
