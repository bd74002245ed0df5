#include "editor/obrprog.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "editor/glyphs.h"

namespace dun7 {

namespace {

// Category names go into each action's "category" property; AParol and AHelp pass their categories
// as literals instead.
const char* const kProgramming = "Программирование";
const char* const kFile = "Файл";
const char* const kPort = "Порт";

// The object name is read as Latin-1 and the caption, category and hint as UTF-8. The same hint
// becomes both status tip and tool tip. An empty key sequence, as for ARezerv and APort, leaves
// the action with no key.
QAction* makeAction(QMainWindow* window, const char* name, const char* category,
                    const char* caption, const char* hint, const QKeySequence& shortcut) {
    auto* action = new QAction(QString::fromUtf8(caption), window);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", QString::fromUtf8(category));
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
    action->setShortcut(shortcut);
    // The shortcut works whether or not the action sits in a menu or on the tool bar.
    window->addAction(action);
    return action;
}

// A menu item that stands for an action under a caption or hint of its own. It shows the
// action's shortcut but leaves the key itself to the action.
QAction* menuItemFor(QMenu* menu, QAction* action, const QString& caption, const QString& hint) {
    // Icon and shortcut are copied once, here, so the action must already have them; later changes
    // to the action do not reach this item.
    auto* item = new QAction(caption, menu);
    item->setStatusTip(hint);
    item->setIcon(action->icon());
    item->setShortcut(action->shortcut());
    // With the widget context the item's key is live only while the menu itself has focus. Two
    // window-wide actions on one key would be an ambiguous shortcut in Qt, and neither would fire.
    item->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    // Later changes of the action's enabled state are mirrored onto the item.
    QObject::connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    menu->addAction(item);
    return item;
}

// The button exists only once the action is on the bar, so this runs after addAction. For an
// action not on the bar, widgetForAction gives null and nothing changes. Only the button's tip
// changes; the action keeps its own hint for the status bar.
void setToolHint(QToolBar* bar, QAction* action, const QString& hint) {
    if (QWidget* button = bar->widgetForAction(action)) button->setToolTip(hint);
}

}  // namespace

// makeAction adds every action to the window, so each shortcut works before any menu or tool bar
// exists.
void TForm1::createActions() {
    AText = makeAction(this, "AText", kProgramming, "Ввод текст. реквизитов",
                       "Вкл. в обр. и ввод текст. рекв.", QKeySequence(Qt::CTRL | Qt::Key_I));
    // Ctrl+S belongs to signalling here; saving the scheme is on F2.
    ASign = makeAction(this, "ASign", kProgramming, "Сигнализация", "Сигнализация",
                       QKeySequence(Qt::CTRL | Qt::Key_S));
    AZader = makeAction(this, "AZader", kProgramming, "Задержка", "Задержка",
                        QKeySequence(Qt::CTRL | Qt::Key_T));
    ABlVyh = makeAction(this, "ABlVyh", kProgramming, "Выходы", "Выходы",
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    AOpenFile = makeAction(this, "AOpenFile", kFile, "Открыть схему", "Открыть схему",
                           QKeySequence(Qt::Key_F3));
    // AClose has an empty hint and is placed only in the File menu, not on the tool bar.
    AClose = makeAction(this, "AClose", kFile, "Выход", "", QKeySequence(Qt::ALT | Qt::Key_X));
    ASaveFile = makeAction(this, "ASaveFile", kFile, "Сохранить как ...", "Сохранить схему",
                           QKeySequence(Qt::Key_F2));
    APrint = makeAction(this, "APrint", kFile, "Печать", "Печать ", QKeySequence(Qt::Key_F4));
    AOutPort = makeAction(this, "AOutPort", kPort, "Вывод на СОМ-порт", "Вывод на СОМ-порт",
                          QKeySequence(Qt::Key_F10));
    AInPort = makeAction(this, "AInPort", kPort, "Ввод с СОМ-порта", "Ввод с СОМ-порта",
                         QKeySequence(Qt::Key_F9));
    AFB = makeAction(this, "AFB", kProgramming, "Функц. блоки", "Функц. блок AND",
                     QKeySequence(Qt::CTRL | Qt::Key_B));
    ARezerv = makeAction(this, "ARezerv", kProgramming, "", "Резерв", QKeySequence());
    AParol = makeAction(this, "AParol", "Пароль", "Замена пароля", "Замена пароля",
                        QKeySequence(Qt::Key_F8));
    AHelp = makeAction(this, "AHelp", "Справка", "Вызов справки", "Вызов справки",
                       QKeySequence(Qt::Key_F1));
    APort = makeAction(this, "APort", kPort, "Настройка СОМ порта", "Настройка СОМ порта",
                       QKeySequence());
    // The reserve action is part of the list but has no command and sits nowhere.
    removeAction(ARezerv);

    QStyle* look = style();
    AOpenFile->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    ASaveFile->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    // Actions without a fitting standard icon get a letter or symbol glyph in a colour of their
    // own.
    APrint->setIcon(letterGlyph(QStringLiteral("П"), QColor(0x60, 0x60, 0x60)));
    AInPort->setIcon(letterGlyph(QStringLiteral("←"), QColor(0x20, 0x70, 0xB0)));
    AOutPort->setIcon(letterGlyph(QStringLiteral("→"), QColor(0xB0, 0x50, 0x20)));
    APort->setIcon(letterGlyph(QStringLiteral("СОМ"), QColor(0x20, 0x70, 0xB0)));
    AText->setIcon(letterGlyph(QStringLiteral("Т"), QColor(0x30, 0x30, 0xA0)));
    ASign->setIcon(letterGlyph(QStringLiteral("С"), QColor(0xC0, 0x30, 0x30)));
    AZader->setIcon(letterGlyph(QStringLiteral("З"), QColor(0x30, 0x90, 0x30)));
    ABlVyh->setIcon(letterGlyph(QStringLiteral("В"), QColor(0x80, 0x20, 0x20)));
    AFB->setIcon(letterGlyph(QStringLiteral("ФБ"), QColor(0x70, 0x70, 0x20)));
    AParol->setIcon(letterGlyph(QStringLiteral("***"), QColor(0x50, 0x50, 0x50)));
    AHelp->setIcon(look->standardIcon(QStyle::SP_DialogHelpButton));
}

void TForm1::createMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("Файл "));
    file->menuAction()->setStatusTip(QStringLiteral("Файл"));
    file->addAction(AOpenFile);
    file->addAction(ASaveFile);
    file->addAction(APrint);
    file->addAction(AClose);

    QMenu* port = bar->addMenu(QStringLiteral("          Порт"));
    port->addAction(AInPort);
    port->addAction(AOutPort);
    port->addAction(APort);

    QMenu* programming = bar->addMenu(QStringLiteral("              Программирование"));
    // AText keeps its own hint under a different caption; for AFB and AParol it is the other way
    // round, with the caption kept and the hint replaced.
    menuItemFor(programming, AText, QStringLiteral("Вкл. в обработку"), AText->statusTip());
    programming->addAction(ASign);
    programming->addAction(AZader);
    programming->addAction(ABlVyh);
    menuItemFor(programming, AFB, AFB->text(), QStringLiteral("Функц. блоки"));

    QMenu* password = bar->addMenu(QStringLiteral("   Пароль"));
    password->menuAction()->setStatusTip(QStringLiteral("Замена пароля"));
    menuItemFor(password, AParol, AParol->text(), QStringLiteral("Заменить пароль"));

    QMenu* help = bar->addMenu(QStringLiteral("   Справка"));
    help->addAction(AHelp);

    // "?" has no items: choosing it switches the pointer to context help.
    HelpC = bar->addAction(QStringLiteral("?"));
    HelpC->setObjectName(QStringLiteral("HelpC"));
    HelpC->setStatusTip(QStringLiteral("Контекстная справка"));
    HelpC->setToolTip(QStringLiteral("Контекстная справка"));
}

// The bar is fixed: it cannot be moved, floated, or hidden through its context menu. Separators
// split it into file, port, programming, password and help groups, in the order of the menus.
// AClose and HelpC are not on it.
void TForm1::createToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->addAction(AOpenFile);
    ToolBar1->addAction(ASaveFile);
    ToolBar1->addAction(APrint);
    // APrint's hint ends with a space; the button gets its tip without it.
    setToolHint(ToolBar1, APrint, QStringLiteral("Печать"));
    ToolBar1->addSeparator();
    ToolBar1->addAction(AInPort);
    ToolBar1->addAction(AOutPort);
    ToolBar1->addAction(APort);
    ToolBar1->addSeparator();
    ToolBar1->addAction(AText);
    ToolBar1->addAction(ASign);
    ToolBar1->addAction(AZader);
    ToolBar1->addAction(ABlVyh);
    ToolBar1->addAction(AFB);
    // AFB's hint names the AND block, while its button tip speaks of function blocks, as its menu
    // item does.
    setToolHint(ToolBar1, AFB, QStringLiteral("Функц. блоки"));
    ToolBar1->addSeparator();
    ToolBar1->addAction(AParol);
    ToolBar1->addSeparator();
    ToolBar1->addAction(AHelp);
}

// Every sender must already exist: the actions, HelpC from createMenus, and the combo boxes,
// button, tool button and grid widget from createControls. ARezerv is given no handler.
void TForm1::connectCommands() {
    connect(AOpenFile, &QAction::triggered, this, &TForm1::OpenFileClick);
    connect(ASaveFile, &QAction::triggered, this, &TForm1::SaveFileClick);
    connect(APrint, &QAction::triggered, this, &TForm1::PrintClick);
    connect(AClose, &QAction::triggered, this, &TForm1::NCloseClick);
    connect(AInPort, &QAction::triggered, this, &TForm1::InPortClick);
    connect(AOutPort, &QAction::triggered, this, &TForm1::OutPortClick);
    connect(APort, &QAction::triggered, this, &TForm1::PortClick);
    connect(AText, &QAction::triggered, this, &TForm1::NTextClick);
    connect(ASign, &QAction::triggered, this, &TForm1::SignClick);
    connect(AZader, &QAction::triggered, this, &TForm1::ZaderClick);
    connect(ABlVyh, &QAction::triggered, this, &TForm1::VyhClick);
    connect(AFB, &QAction::triggered, this, &TForm1::ANDClick);
    connect(AParol, &QAction::triggered, this, &TForm1::N1ParolClick);
    connect(AHelp, &QAction::triggered, this, &TForm1::NHelp1Click);
    connect(HelpC, &QAction::triggered, this, &TForm1::HelpCClick);
    // activated is sent only for a choice made by the user. So when syncStripControls sets the
    // current item, these handlers do not run.
    connect(CBoxUstr, &QComboBox::activated, this, &TForm1::CBoxUstrClick);
    connect(CBoxUstrZ, &QComboBox::activated, this, &TForm1::CBoxUstrZClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(PVnKvit, &QToolButton::clicked, this, &TForm1::PVnKvitClick);
    // A press and a click on a grid element go to separate handlers.
    connect(gridWidget, &GridWidget::elementPressed, this, &TForm1::PanelS1MouseDown);
    connect(gridWidget, &GridWidget::elementClicked, this, &TForm1::Panelvx1Click);
}

}  // namespace dun7
