// The main window's frame: actions, menus, tool bar, the controls above the grid, the grid
// widget, scrolling keys, help, and the message boxes in Russian.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>
#include <optional>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "modal_script.h"
#include "platform/gui/russian_translations.h"
#include "window_rig.h"

using namespace dun7;

// Registers QList<int> as a metatype so the key sequences in scrollingKeys_data can travel through
// QTest's data columns and come back out through QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Removes every '&' so a button caption that carries a keyboard-mnemonic marker compares equal to
// its bare text. The string is taken by value, so the caller's copy is untouched.
QString plain(QString text) {
    return text.remove('&');
}

// With all true, every panel is made visible. With all false, only panels 0 and 1 are, so for
// three panels p=0 and p=1 become true and p=2 becomes false. Delay cells and texts, contact
// buttons and row lines are made visible either way. scrollingKeys uses the false case to get a
// grid that scrolls, but by less than the tall one.
void showAllPanels(GridState& grid, bool all = true) {
    for (std::size_t p = 0; p < grid.panels.size(); ++p) grid.panels[p].visible = all || p < 2;
    for (auto& cell : grid.delayCells) cell.visible = true;
    for (auto& text : grid.delayTexts) text.visible = true;
    for (auto& button : grid.contactButtons) button.visible = true;
    for (auto& line : grid.rowLines) line.visible = true;
}

}  // namespace

// Qt Test class in which each private slot is one test. init and cleanup give every test a window
// rig of its own.
class MainWindowTest : public QObject {
    Q_OBJECT

    // Without dialogs: the commands triggered here only show that they were started.
    std::optional<test::WindowRig<>> rig_;

private slots:
    // Runs once before any test; the whole run stops if the translations cannot be installed.
    void initTestCase() { QVERIFY(installRussianTranslations(*qApp)); }

    // Emplacing before each test and resetting after it means no recorded boxes, queued answers or
    // grid state leak from one test into the next.
    void init() { rig_.emplace(); }
    void cleanup() { rig_.reset(); }

    // The question while no scheme exists answers whether the exit command must run; reading
    // only, a Yes is told it may not create one.
    void noSchemeQuestionAnswersWhetherToExit() {
        // One row per answer to the "no scheme" question: the access level the form is told,
        // whether the exit command must run, and the plain notice expected after the question
        // (null when none).
        const struct {
            MsgAnswer answer;
            int accessLevel;
            bool exit;
            const char* notice;  // the plain box after the question, if any
        } cases[] = {
            {MsgAnswer::No, 1, true, nullptr},
            {MsgAnswer::Yes, 0, false, "Ваш уровень доступа не позволяет создавать схему"},
            {MsgAnswer::Yes, 1, false, nullptr},
        };
        // Each case rebuilds the rig, so the recorded boxes and queued answers start empty. For
        // example, {Yes, 0} returns false, records two boxes, and the second holds the access
        // notice.
        for (const auto& c : cases) {
            rig_.emplace();
            TForm1& f = rig_->form();
            // The access level is supplied as a callback that captures the case's level by value.
            f.setAccessLevel([level = c.accessLevel] { return level; });
            // Queues the answer the scripted UI returns for the question box.
            rig_->ui.answers.push_back(c.answer);
            QCOMPARE(f.confirmSchemeCreated(), c.exit);
            // One box for the question, plus a second only when a notice is expected.
            QCOMPARE(rig_->ui.boxes.size(), c.notice ? std::size_t(2) : std::size_t(1));
            const MessageBox& question = rig_->ui.boxes[0];
            QCOMPARE(question.text, std::string("Схема не создана. Будете создавать?"));
            QCOMPARE(question.caption, std::string("Подтвердите создание схемы"));
            QCOMPARE(question.buttons, MsgButtons::YesNo);
            QCOMPARE(question.icon, MsgIcon::Question);
            if (c.notice) {
                QCOMPARE(rig_->ui.boxes[1].text, std::string(c.notice));
                QCOMPARE(rig_->ui.boxes[1].icon, MsgIcon::None);
            }
            // None of the answers creates the scheme itself, so schemeCreated stays 0 in every
            // case.
            QCOMPARE(f.progDun.schemeCreated, 0);
        }
    }

    // Checks the state straight after construction: title, size, every grid panel hidden with a
    // zero-height grid widget, the program object viewing the form's own grid, and its design
    // offsets.
    void windowStartsEmpty() {
        TForm1& f = rig_->form();
        QCOMPARE(f.windowTitle(),
                 QString("Программатор приборов аварийной сигнализации и блокировки ДУН-7"));
        QCOMPARE(f.size(), QSize(833, 635));
        for (const GridElement& panel : f.grid.panels) QVERIFY(!panel.visible);
        QCOMPARE(f.gridWidget->height(), 0);
        QCOMPARE(f.progDun.view, &f.grid);
        QCOMPARE(f.progDun.panFbDesignTop, 1073);
        QCOMPARE(f.progDun.panDvDesignTop, 802);

        QCOMPARE(f.Label2->text(), QString("Устр. №"));
        QCOMPARE(f.Label5->text(), QString(" Исполнение"));
        QCOMPARE(f.Button2->text(), QString("Создать конфигурацию"));
        // Both device number boxes offer the values 1 to 31, so index 30 reads "31", and both
        // start on "1".
        for (QComboBox* box : {f.CBoxUstr, f.CBoxUstrZ}) {
            QCOMPARE(box->count(), 31);
            QCOMPARE(box->itemText(30), QString("31"));
            QCOMPARE(box->currentText(), QString("1"));
        }
        // Each code field is paired with its tool tip. Both fields start at "00" and accept two
        // characters.
        const std::pair<QLineEdit*, QString> fields[] = {{f.Edit1, "1-я часть кода исполнения"},
                                                         {f.Edit2, "2-я часть кода исполнения"}};
        for (const auto& [field, hint] : fields) {
            QCOMPARE(field->text(), QString("00"));
            QCOMPARE(field->maxLength(), 2);
            QCOMPARE(field->toolTip(), hint);
            QVERIFY(!field->isHidden());
        }
        // These controls stay hidden until a scheme is created; createButtonShowsTheVariant checks
        // that all but EditText appear then.
        for (QWidget* hidden : std::initializer_list<QWidget*>{f.Label15, f.CBoxUstrZ, f.Label11,
                                                               f.PVnKvit, f.EditText}) {
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        }
        QCOMPARE(f.Label15->text(), QString("Изм. № устр."));
        QCOMPARE(f.Label11->text(), QString("Вн. квит."));
        QVERIFY(f.PVnKvit->isCheckable());
        QCOMPARE(f.PVnKvit->toolTip(), QString("Кнопка внешнего квитирования"));
        QCOMPARE(f.EditText->maxLength(), 10);
    }

    // One row per action: object name, its "category" property, caption, status tip and shortcut
    // in portable text. An empty shortcut or tip means none is set.
    void actions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortcut");
        const QString prog = "Программирование";
        QTest::newRow("AText") << "AText" << prog << "Ввод текст. реквизитов"
                               << "Вкл. в обр. и ввод текст. рекв."
                               << "Ctrl+I";
        QTest::newRow("ASign") << "ASign" << prog << "Сигнализация"
                               << "Сигнализация"
                               << "Ctrl+S";
        QTest::newRow("AZader") << "AZader" << prog << "Задержка"
                                << "Задержка"
                                << "Ctrl+T";
        QTest::newRow("ABlVyh") << "ABlVyh" << prog << "Выходы"
                                << "Выходы"
                                << "Ctrl+O";
        QTest::newRow("AOpenFile") << "AOpenFile"
                                   << "Файл"
                                   << "Открыть схему"
                                   << "Открыть схему"
                                   << "F3";
        QTest::newRow("AClose") << "AClose"
                                << "Файл"
                                << "Выход"
                                << ""
                                << "Alt+X";
        QTest::newRow("ASaveFile") << "ASaveFile"
                                   << "Файл"
                                   << "Сохранить как ..."
                                   << "Сохранить схему"
                                   << "F2";
        QTest::newRow("APrint") << "APrint"
                                << "Файл"
                                << "Печать"
                                << "Печать "
                                << "F4";
        QTest::newRow("AOutPort") << "AOutPort"
                                  << "Порт"
                                  << "Вывод на СОМ-порт"
                                  << "Вывод на СОМ-порт"
                                  << "F10";
        QTest::newRow("AInPort") << "AInPort"
                                 << "Порт"
                                 << "Ввод с СОМ-порта"
                                 << "Ввод с СОМ-порта"
                                 << "F9";
        QTest::newRow("AFB") << "AFB" << prog << "Функц. блоки"
                             << "Функц. блок AND"
                             << "Ctrl+B";
        // The reserve action has no caption and no shortcut, only a status tip.
        QTest::newRow("ARezerv") << "ARezerv" << prog << ""
                                 << "Резерв"
                                 << "";
        QTest::newRow("AParol") << "AParol"
                                << "Пароль"
                                << "Замена пароля"
                                << "Замена пароля"
                                << "F8";
        QTest::newRow("AHelp") << "AHelp"
                               << "Справка"
                               << "Вызов справки"
                               << "Вызов справки"
                               << "F1";
        QTest::newRow("APort") << "APort"
                               << "Порт"
                               << "Настройка СОМ порта"
                               << "Настройка СОМ порта"
                               << "";
    }
    // Looks the action up by object name among the form's children, and fails if it is missing.
    void actions() {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, shortcut);
        auto* action = rig_->form().findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->property("category").toString(), category);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->statusTip(), hint);
        // PortableText gives forms such as "Ctrl+I" that do not depend on the platform's native
        // key names.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        // Shortcuts work from the window, menus or not; the reserve action sits nowhere.
        QCOMPARE(rig_->form().actions().contains(action), name != "ARezerv");
        // No menu, tool bar or widget holds the reserve action.
        if (name == "ARezerv") QVERIFY(action->associatedObjects().isEmpty());
    }

    // Checks the six top-level menu bar entries in order: title (with its leading spaces as they
    // stand), status tip, and the captions of the items in its drop-down.
    void menus() {
        struct Menu {
            QString title;
            QString hint;
            QStringList items;
        };
        // The last entry "?" has no drop-down, so its expected item list is empty.
        const Menu expected[] = {
            {"Файл ", "Файл", {"Открыть схему", "Сохранить как ...", "Печать", "Выход"}},
            {"          Порт",
             "",
             {"Ввод с СОМ-порта", "Вывод на СОМ-порт", "Настройка СОМ порта"}},
            {"              Программирование",
             "",
             {"Вкл. в обработку", "Сигнализация", "Задержка", "Выходы", "Функц. блоки"}},
            {"   Пароль", "Замена пароля", {"Замена пароля"}},
            {"   Справка", "", {"Вызов справки"}},
            {"?", "Контекстная справка", {}},
        };
        // Exactly six entries are expected, and the loop indexes both lists up to that count.
        const QList<QAction*> top = rig_->form().menuBar()->actions();
        QCOMPARE(top.size(), 6);
        for (int m = 0; m < 6; ++m) {
            QCOMPARE(top[m]->text(), expected[m].title);
            QCOMPARE(top[m]->statusTip(), expected[m].hint);
            QStringList items;
            // An entry without a menu, as "?" is, leaves items empty instead of dereferencing
            // null.
            if (QMenu* menu = top[m]->menu()) {
                for (QAction* item : menu->actions()) items << item->text();
            }
            QCOMPARE(items, expected[m].items);
        }
        // Menu items with a caption or hint of their own still run their action.
        QMenu* programming = top[2]->menu();
        // The fifth Programming item carries its own tip "Функц. блоки", not AFB's hint "Функц.
        // блок AND".
        QCOMPARE(programming->actions()[4]->statusTip(), QString("Функц. блоки"));
        // Likewise, the password item's tip "Заменить пароль" differs from AParol's "Замена
        // пароля".
        QCOMPARE(top[3]->menu()->actions()[0]->statusTip(), QString("Заменить пароль"));
        // The first Programming item is captioned "Вкл. в обработку" rather than AText's caption,
        // yet triggering it must fire AText exactly once.
        QSignalSpy textCommand(rig_->form().AText, &QAction::triggered);
        programming->actions()[0]->trigger();
        QCOMPARE(textCommand.count(), 1);
        QCOMPARE(programming->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    }

    // Compares the tool bar's 17 entries in order; a null entry in the expected list marks where a
    // separator must sit.
    void toolBar() {
        TForm1& f = rig_->form();
        const QList<QAction*> expected = {f.AOpenFile, f.ASaveFile, f.APrint, nullptr, f.AInPort,
                                          f.AOutPort,  f.APort,     nullptr,  f.AText, f.ASign,
                                          f.AZader,    f.ABlVyh,    f.AFB,    nullptr, f.AParol,
                                          nullptr,     f.AHelp};
        const QList<QAction*> actual = f.ToolBar1->actions();
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            if (expected[i]) {
                QCOMPARE(actual[i], expected[i]);
            } else {
                QVERIFY(actual[i]->isSeparator());
            }
        }
        // Reads the tool tip of the button the tool bar created for an action.
        const auto tip = [&f](QAction* a) { return f.ToolBar1->widgetForAction(a)->toolTip(); };
        // APrint's status tip is "Печать " with a trailing space, but its button tip is "Печать".
        QCOMPARE(tip(f.APrint), QString("Печать"));
        // AFB's button shows its caption "Функц. блоки", not its status tip.
        QCOMPARE(tip(f.AFB), QString("Функц. блоки"));
        QCOMPARE(tip(f.APort), QString("Настройка СОМ порта"));
        // ASaveFile's button instead shows its status tip "Сохранить схему", not its caption
        // "Сохранить как ...".
        QCOMPARE(tip(f.ASaveFile), QString("Сохранить схему"));
    }

    // setCurrentIndex alone does not emit activated, so the test emits it by hand as a user pick
    // would. Item "5" at index 4 is stored as portDeviceIndex 4, and item "31" at index 30 as
    // deviceIndex 30.
    void deviceNumberBoxes() {
        TForm1& f = rig_->form();
        f.CBoxUstr->setCurrentIndex(4);
        emit f.CBoxUstr->activated(4);
        f.CBoxUstrZ->setCurrentIndex(30);
        emit f.CBoxUstrZ->activated(30);
        QCOMPARE(f.progDun.portDeviceIndex, 4);
        QCOMPARE(f.progDun.deviceIndex, 30);
    }

    // The position column holds the expected scroll bar value, or -1 for its maximum. The rows
    // imply a page step of 400: one PageDown gives 400, two give 800.
    void scrollingKeys_data() {
        QTest::addColumn<bool>("tallGrid");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("position");  // -1: the bottom
        QTest::newRow("page down") << true << QList<int>{Qt::Key_PageDown} << 400;
        QTest::newRow("two pages down")
            << true << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 800;
        // The first PageUp returns from 400 to 0, and the second is clamped at 0.
        QTest::newRow("page up stops at the top")
            << true << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp} << 0;
        QTest::newRow("end") << true << QList<int>{Qt::Key_End} << -1;
        QTest::newRow("page down stops at the bottom")
            << true << QList<int>{Qt::Key_End, Qt::Key_PageDown} << -1;
        QTest::newRow("home") << true << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        // With only two panels shown, one PageDown already reaches the bottom.
        QTest::newRow("short grid") << false << QList<int>{Qt::Key_PageDown} << -1;
        // Down goes to the focused line edit and leaves the scroll position at 0.
        QTest::newRow("other keys do not scroll") << true << QList<int>{Qt::Key_Down} << 0;
    }
    // Keys are sent to the focused line edit, not the scroll area, so this checks that the window
    // routes page keys to the grid's scroll bar.
    void scrollingKeys() {
        QFETCH(bool, tallGrid);
        QFETCH(QList<int>, keys);
        QFETCH(int, position);
        TForm1& f = rig_->form();
        showAllPanels(f.grid, tallGrid);
        f.refreshView();
        // The window must be shown and active, or the key clicks would not be delivered.
        QVERIFY(rig_->showActive());
        QScrollBar* bar = f.ScrollBox1->verticalScrollBar();
        // Both grids must scroll, but only the tall one beyond 800, which is what separates the
        // "short grid" row from the rest.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->maximum() > 800, tallGrid);
        f.Edit1->setFocus();
        f.Edit1->setCursorPosition(0);
        for (int key : keys) QTest::keyClick(f.Edit1, Qt::Key(key));
        // A position of -1 is resolved against the live maximum, which depends on the grid height.
        QCOMPARE(bar->value(), position < 0 ? bar->maximum() : position);
        // The focused control gets the keys as well.
        if (keys.last() == Qt::Key_End) QCOMPARE(f.Edit1->cursorPosition(), 2);
    }

    // The device number boxes would take the scrolling keys as another choice of device.
    void scrollingKeysLeaveTheDeviceNumbers() {
        // Uses a fully shown grid, so both End and a PageUp of 400 have room to move.
        TForm1& f = rig_->form();
        showAllPanels(f.grid);
        f.refreshView();
        QVERIFY(rig_->showActive());
        QScrollBar* bar = f.ScrollBox1->verticalScrollBar();
        for (QComboBox* box : {f.CBoxUstr, f.CBoxUstrZ}) {
            // CBoxUstrZ starts hidden, so it is shown before it can take focus.
            box->show();
            // Selects "3" (index 2) and reports it, as the deviceNumberBoxes test does.
            box->setCurrentIndex(2);
            emit box->activated(2);
            box->setFocus();
            // End scrolls the grid to the bottom, and PageUp moves it back by one page of 400.
            QTest::keyClick(box, Qt::Key_End);
            QCOMPARE(bar->value(), bar->maximum());
            QTest::keyClick(box, Qt::Key_PageUp);
            QCOMPARE(bar->value(), bar->maximum() - 400);
            // The box still shows "3", so neither key changed the chosen device.
            QCOMPARE(box->currentText(), QString("3"));
        }
        // Both stored indexes remain 2 after the keys.
        QCOMPARE(f.progDun.portDeviceIndex, 2);
        QCOMPARE(f.progDun.deviceIndex, 2);
    }

    // AHelp must open the help viewer's window on the contents page from the resource file.
    void helpCommandOpensTheContents() {
        rig_->form().AHelp->trigger();
        QWidget* window = rig_->form().helpViewer().window();
        QVERIFY(window && window->isVisible());
        auto* browser = window->findChild<QTextBrowser*>();
        QCOMPARE(browser->source().toString(), QString("qrc:/help/topic3.html"));
        QVERIFY(browser->toPlainText().contains("Программатор ДУН-7"));
        // Saves a picture of the help window in the working directory.
        QVERIFY(window->grab().save("help_contents.png"));
        // Every topic that contextHelpTopic can return (11 to 16 and 40), and the contents page 3,
        // must have HTML.
        for (int topic : {3, 11, 12, 13, 14, 15, 16, 40}) {
            QVERIFY2(!HelpViewer::topicHtml(topic).isEmpty(), qPrintable(QString::number(topic)));
        }
    }

    // The array is passed as an int because the data column holds a plain type. A topic of 0 means
    // the element has no help.
    void contextHelpTopics_data() {
        QTest::addColumn<int>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("topic");
        const auto row = [](const char* name, GridArray a, int i, int topic) {
            QTest::newRow(name) << int(a) << i << topic;
        };
        row("input label", GridArray::LabelPanels, 5, 11);
        row("Входы БВК", GridArray::Headings, int(Heading::Label7), 11);
        row("signalling cell of a block", GridArray::SignalCells, 35, 12);
        // The number text on the same block cell 35 has no topic, although the cell itself has
        // topic 12.
        row("its number text has none", GridArray::CellNumberTexts, 35, 0);
        row("Сигнализация", GridArray::Headings, int(Heading::Label10), 12);
        row("delay cell", GridArray::DelayCells, 0, 13);
        row("Задержка,с", GridArray::Headings, int(Heading::Label19), 13);
        row("output cell", GridArray::OutputCells, 39, 14);
        row("Выходы", GridArray::Headings, int(Heading::Label8), 14);
        row("block body", GridArray::BlockBodies, 7, 15);
        row("output label", GridArray::OutputLabelPanels, 15, 16);
        row("Выходы МР", GridArray::Headings, int(Heading::Label3), 16);
        // Among the row lines, only index 1 has a topic (40); index 2 has none.
        row("line Sm2", GridArray::RowLines, 1, 40);
        row("line Sm3", GridArray::RowLines, 2, 0);
        row("input number", GridArray::NumberPanels, 0, 0);
    }
    // Maps a hit, given as array and index, to its help topic number.
    void contextHelpTopics() {
        QFETCH(int, array);
        QFETCH(int, index);
        QFETCH(int, topic);
        QCOMPARE(contextHelpTopic({static_cast<GridArray>(array), index}), topic);
    }

    // The help pointer is started from the HelpC action and sets the what's-this cursor as an
    // application override.
    void helpPointerShowsOneTopicThenGoesBack() {
        TForm1& f = rig_->form();
        showAllPanels(f.grid);
        f.refreshView();
        QVERIFY(rig_->show());
        f.HelpC->trigger();
        QVERIFY(f.helpPointerMode());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);

        // A number panel has no topic: the help pointer stays up.
        f.grid.numberPanels[0].visible = true;
        // Repaints so the newly shown number panel is drawn before it is clicked.
        f.gridWidget->update();
        const QPoint number = f.gridWidget->elementRect(GridArray::NumberPanels, 0).center();
        // A click on an element without a topic (number panel 0 maps to 0) leaves the help pointer
        // mode on.
        QTest::mousePress(f.gridWidget, Qt::LeftButton, {}, number);
        QTest::mouseRelease(f.gridWidget, Qt::LeftButton, {}, number);
        QVERIFY(f.helpPointerMode());

        QSignalSpy clicks(f.gridWidget, &GridWidget::elementClicked);
        const QRect delay = f.gridWidget->elementRect(GridArray::DelayCells, 3);
        // A point just inside the cell's top-left corner picks the cell itself, as
        // gridReportsTheElementOnTop shows.
        const QPoint onDelay = delay.topLeft() + QPoint(3, 3);
        // The press alone ends the mode and removes the override cursor.
        QTest::mousePress(f.gridWidget, Qt::LeftButton, {}, onDelay);
        QVERIFY(!f.helpPointerMode());
        QVERIFY(!QApplication::overrideCursor());
        // Detects Qt's what's-this pop-up by its class name QWhatsThat among the visible top-level
        // windows.
        const auto popupShown = [] {
            bool shown = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                shown |= w->isVisible() && QByteArray(w->metaObject()->className()) == "QWhatsThat";
            }
            return shown;
        };
        // The release completes the click on the delay cell as usual, under the pop-up.
        QTest::mouseRelease(f.gridWidget, Qt::LeftButton, {}, onDelay);
        // The pop-up may appear after the release event has been handled, so this polls until it
        // is shown.
        QTRY_VERIFY(popupShown());
        QCOMPARE(clicks.count(), 1);
        // Exactly one click is reported, and it names delay cell 3.
        QCOMPARE(clicks[0][0].value<GridHit>(), (GridHit{GridArray::DelayCells, 3}));
        // Hides the pop-up so it does not outlive the test.
        QWhatsThis::hideText();
    }

    // elementAt returns the element drawn on top at a point, which is how overlapping elements are
    // told apart.
    void gridReportsTheElementOnTop() {
        TForm1& f = rig_->form();
        showAllPanels(f.grid);
        f.refreshView();
        QSignalSpy clicks(f.gridWidget, &GridWidget::elementClicked);

        const QPoint text = f.gridWidget->elementRect(GridArray::DelayTexts, 2).center();
        // The centre of delay text 2 hits the text, while a point 2 pixels inside the corner of
        // delay cell 2 hits the cell.
        QCOMPARE(f.gridWidget->elementAt(text), (GridHit{GridArray::DelayTexts, 2}));
        const QRect cell = f.gridWidget->elementRect(GridArray::DelayCells, 2);
        QCOMPARE(f.gridWidget->elementAt(cell.topLeft() + QPoint(2, 2)),
                 (GridHit{GridArray::DelayCells, 2}));

        // A two-state button flips when clicked, then the click is reported.
        const QPoint contact = f.gridWidget->elementRect(GridArray::ContactButtons, 4).center();
        // The starting state of the button is recorded, because only the flip is asserted, not a
        // given state.
        const bool wasDown = f.grid.contactButtons[4].down;
        // One click flips the button and emits exactly one elementClicked for contact button 4.
        QTest::mouseClick(f.gridWidget, Qt::LeftButton, {}, contact);
        QCOMPARE(f.grid.contactButtons[4].down, !wasDown);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks[0][0].value<GridHit>(), (GridHit{GridArray::ContactButtons, 4}));

        // Hidden panels hide what they hold.
        f.grid.panels[0].visible = false;
        // After panel 0 is hidden, delay text 2 is neither hit nor shown, so it belongs to that
        // panel.
        QVERIFY(!f.gridWidget->elementAt(text));
        QVERIFY(!f.gridWidget->isShown(GridArray::DelayTexts, 2));
    }

    // Each row is a code entered in the two fields, plus whether number panel 12 (the second
    // panel) is shown, whether number panel 24 (relay inputs) is shown, and whether the
    // acknowledge button is enabled.
    void createButtonShowsTheVariant_data() {
        QTest::addColumn<QString>("part1");
        QTest::addColumn<QString>("part2");
        QTest::addColumn<bool>("secondPanel");
        QTest::addColumn<bool>("relayInputs");
        QTest::addColumn<bool>("ackEnabled");
        QTest::newRow("12/4") << "12"
                              << "4" << false << true << true;
        QTest::newRow("12/22") << "12"
                               << "22" << false << false << false;
        QTest::newRow("24/16") << "24"
                               << "16" << true << false << false;
    }
    void createButtonShowsTheVariant() {
        QFETCH(QString, part1);
        QFETCH(QString, part2);
        QFETCH(bool, secondPanel);
        QFETCH(bool, relayInputs);
        QFETCH(bool, ackEnabled);
        TForm1& f = rig_->form();
        f.Edit1->setText(part1);
        f.Edit2->setText(part2);
        // A valid code creates the scheme without any message box and sets schemeCreated to 1.
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(f.progDun.schemeCreated, 1);
        // Number panel 0 is shown for every variant; panels 12 and 24 depend on the code.
        QVERIFY(f.gridWidget->isShown(GridArray::NumberPanels, 0));
        QCOMPARE(f.gridWidget->isShown(GridArray::NumberPanels, 12), secondPanel);
        QCOMPARE(f.gridWidget->isShown(GridArray::NumberPanels, 24), relayInputs);
        // The controls hidden at start are shown once a scheme exists; EditText is not among them.
        for (QWidget* shown :
             std::initializer_list<QWidget*>{f.Label15, f.CBoxUstrZ, f.Label11, f.PVnKvit}) {
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
        }
        QCOMPARE(f.PVnKvit->isEnabled(), ackEnabled);
        // The acknowledge button starts unchecked whether or not it is enabled.
        QVERIFY(!f.PVnKvit->isChecked());
    }

    // Pictures of the grid, for looking at: every element shown, and a created 24/8 scheme.
    void gridPicture() {
        TForm1& f = rig_->form();
        // Every element except the Controls and SymbolTemplates arrays is made visible.
        forEachElement(f.grid, [](GridArray array, int, GridElement& e) {
            if (array != GridArray::Controls && array != GridArray::SymbolTemplates)
                e.visible = true;
        });
        f.refreshView();
        // With all elements shown, the grid must be taller than 1800 pixels.
        QVERIFY(f.gridWidget->height() > 1800);
        QVERIFY(f.gridWidget->grab().save("grid_all_elements.png"));

        // A second window is built from the rig, so the first window's forced visibility does not
        // affect this picture.
        const auto created = rig_->makeWindow({});
        test::createScheme(*created, "24", "8");
        // The window must be shown and exposed before grab can capture real painting.
        QVERIFY(test::showExposed(*created));
        QVERIFY(created->grab().save("main_window_24_8.png"));
        QVERIFY(created->gridWidget->grab().save("grid_24_8.png"));
    }

    // The buttons are stored as an int for the data column. click is an index into the buttons
    // ordered from left to right, and answer is the MsgAnswer value expected back.
    void messageBoxesSpeakRussian_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("click");  // index of the button to press
        QTest::addColumn<int>("answer");
        // Pressing the second button, "Нет", must make show return No.
        QTest::newRow("yes/no") << int(MsgButtons::YesNo) << QStringList{"Да", "Нет"} << 1
                                << int(MsgAnswer::No);
        QTest::newRow("retry/cancel")
            << int(MsgButtons::RetryCancel) << QStringList{"Повторить", "Отмена"} << 0
            << int(MsgAnswer::Retry);
        QTest::newRow("ok") << int(MsgButtons::Ok) << QStringList{"OK"} << 0 << int(MsgAnswer::Ok);
    }
    // Shows a real message box through QtUi parented to the form, while a ModalScript step
    // inspects it and presses a button.
    void messageBoxesSpeakRussian() {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QFETCH(int, click);
        QFETCH(int, answer);
        QVERIFY(rig_->show());
        // Unlike the rig's scripted ui, QtUi opens a real QMessageBox, which blocks in its own
        // loop until a button is pressed.
        QtUi ui(&rig_->form());
        // The script's timer keeps running inside that modal loop, which is how the step below
        // gets to run.
        test::ModalScript script;
        script.then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->parentWidget(), &rig_->form());
            QCOMPARE(box->windowModality(), Qt::WindowModal);
            QCOMPARE(box->windowTitle(), QString("Подтвердите окончание работы"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QStringList shown;
            QList<QAbstractButton*> ordered;
            // Buttons are sorted by x so the data's indexes and captions count from the left, as
            // the operator sees them.
            for (QAbstractButton* b : box->buttons()) ordered << b;
            std::sort(ordered.begin(), ordered.end(),
                      [](auto* a, auto* b) { return a->x() < b->x(); });
            // plain drops any mnemonic marker before the captions are compared.
            for (QAbstractButton* b : ordered) shown << plain(b->text());
            QCOMPARE(shown, texts);
            // Clicking the chosen button closes the box and ends the modal loop, so show can
            // return.
            ordered[click]->click();
        });
        MessageBox box;
        box.text = "Действительно хотите закончить работу?";
        box.caption = "Подтвердите окончание работы";
        box.icon = MsgIcon::Question;
        box.buttons = static_cast<MsgButtons>(buttons);
        // The answer show returns must match the button pressed.
        QCOMPARE(int(ui.show(box)), answer);
        // The single step must have run; otherwise show returned without the box ever being
        // handled.
        QVERIFY(script.finished());
    }
};

// Generates main, which creates the application object and runs every test slot of MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
