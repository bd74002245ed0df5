/*
 * Dialog that puts one input into or out of processing and edits its text label. Its widgets sit
 * at fixed positions in a fixed-size window. fill copies a LabelForm in and shows the label field.
 * taken returns the given form with the label and the switch state replaced. The switch is a
 * checkable tool button whose icon draws the lever according to its checked state.
 */
#include "editor/obrvkl_mb.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "editor/dialog_frame.h"
#include "model/grid_geometry.h"

namespace dun7 {

namespace {

constexpr int kGlyphSize = 24;

// A switch lever: up and grey when the input is out of processing, down and green when in.
QPixmap switchPixmap(bool on, bool enabled) {
    // Positions in the 24 px square: the plate spans x 6.5–17.5 and y 2.5–21.5. The 7 px knob at x
    // 8.5 leaves 2 px on each side, and sits at y 4.5–11.5 when off and 12.5–19.5 when on.
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = enabled ? QColor(0x40, 0x40, 0x40) : QColor(0xA0, 0xA0, 0xA0);
    // Disabled wins over on: a disabled plate is light grey either way, and only the knob position
    // still shows the state.
    const QColor plate = !enabled ? QColor(0xD8, 0xD8, 0xD8)
                         : on     ? QColor(0x20, 0xA0, 0x20)
                                  : QColor(0xB0, 0xB0, 0xB0);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRect(on ? QRectF(8.5, 12.5, 7, 7) : QRectF(8.5, 4.5, 7, 7));
    return pixmap;
}

// The four pixmaps cover normal and disabled, off and on. QIcon picks one by the button's enabled
// and checked state, so nothing has to repaint on a toggle.
QIcon switchGlyph() {
    QIcon icon;
    icon.addPixmap(switchPixmap(false, true), QIcon::Normal, QIcon::Off);
    icon.addPixmap(switchPixmap(true, true), QIcon::Normal, QIcon::On);
    icon.addPixmap(switchPixmap(false, false), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(switchPixmap(true, false), QIcon::Disabled, QIcon::On);
    return icon;
}

// Places a label at absolute coordinates; this dialog uses no layout.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l;
}

}  // namespace

TFormVkl::TFormVkl(QWidget* parent) : NoCancelDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Включение в обработку входа ДУН-7"));
    setFixedSize(360, 200);

    LabNVh = label(this, "LabNVh", QStringLiteral("Вход №"), 16, 16);
    Label2 = label(this, "Label2", QString(), 76, 16);
    Label2->setMinimumWidth(60);
    Label1 = label(this, "Label1", QStringLiteral("Текстовый реквизит"), 16, 52);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    // The label holds at most design::kLabelMaxChars characters, the same count FormClose pads an
    // empty label to.
    EditText->setMaxLength(design::kLabelMaxChars);
    EditText->setGeometry(170, 48, 150, 24);
    EditText->installEventFilter(this);
    // The field stays hidden until fill shows it.
    EditText->hide();
    Label3 = label(this, "Label3", QStringLiteral("Обработка"), 16, 100);
    SBVkl = new QToolButton(this);
    SBVkl->setObjectName(QStringLiteral("SBVkl"));
    SBVkl->setCheckable(true);
    SBVkl->setAutoRaise(false);
    SBVkl->setIcon(switchGlyph());
    SBVkl->setIconSize(QSize(kGlyphSize, kGlyphSize));
    SBVkl->setGeometry(170, 90, 34, 34);
    // A speed button: clicked with the mouse, never reached by Tab.
    SBVkl->setFocusPolicy(Qt::NoFocus);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(140, 150, 80, 28);
    connect(OK, &QPushButton::clicked, this, &TFormVkl::OKClick);
    // SBVkl takes no focus, so Tab moves only between the field and OK.
    setTabOrder(EditText, OK);
}

void TFormVkl::fill(const TProgDunClass::LabelForm& form) {
    Label2->setText(QString::fromStdString(form.number));
    EditText->setText(QString::fromStdString(form.label));
    EditText->show();
    SBVkl->setChecked(form.processing);
}

// Only label and processing are replaced; every other member of the passed copy comes back as
// given.
TProgDunClass::LabelForm TFormVkl::taken(TProgDunClass::LabelForm form) const {
    form.label = EditText->text().toStdString();
    form.processing = SBVkl->isChecked();
    return form;
}

void TFormVkl::FormShow() {
    EditText->setFocus(Qt::OtherFocusReason);
}

void TFormVkl::OKClick() {
    close();
}

void TFormVkl::FormClose() {
    // An empty label becomes a full-length run of spaces rather than staying empty.
    if (EditText->text().isEmpty()) EditText->setText(QString(design::kLabelMaxChars, u' '));
}

bool TFormVkl::EditTextKeyDown(int qtKey) {
    // Return or Enter moves focus onward, to OK by the tab order, and is swallowed; every other
    // key reaches the field.
    if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) return false;
    focusNextChild();
    return true;
}

void TFormVkl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring runs after the base show handling, with the fixed size already in effect.
    centreOnScreen(this);
    FormShow();
}

void TFormVkl::mousePressEvent(QMouseEvent* event) {
    if (!closeOnFreeAreaClick(event)) QDialog::mousePressEvent(event);
}

bool TFormVkl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditText && event->type() == QEvent::KeyPress) {
        return EditTextKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return NoCancelDialog::eventFilter(watched, event);
}

}  // namespace dun7
