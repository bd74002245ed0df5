/*
 * Runs the relay outputs dialog: sixteen clickable panels in two rows of eight, one row per relay
 * module, plus a blocking check box and OK. fill resets every control, shows as many panels per
 * module as the form gives, lights each panel whose mask bit is set and copies both masks. Each
 * click then flips one panel and its bit, and taken writes the masks and the check box into a copy
 * of the form. Escape is swallowed and every close sets the result to Rejected.
 */
#include "editor/obrvyh_mb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "editor/dialog_frame.h"

namespace dun7 {

namespace {

constexpr int kPanelsPerModule = 8;
constexpr int kPanelSize = 28;
// Panel k of a module sits at 70 + 34·k, leaving 6 pixels between 28-pixel panels: the eighth (k =
// 7) spans 308 to 336 of the dialog's 360.
constexpr int kPanelPitch = 34;
constexpr int kPanelsLeft = 70;
constexpr int kModule1Top = 70;
constexpr int kModule2Top = 110;

const QColor kOn(0x80, 0x80, 0x00);   // olive
const QColor kOff(0xC0, 0xC0, 0xC0);  // silver

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l;
}

}  // namespace

OutputPanel::OutputPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    // A label paints no background of its own, so without this the Window colour set by setOn
    // would not show.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kPanelSize, kPanelSize);
    setOn(false);
}

void OutputPanel::setOn(bool on) {
    on_ = on;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, on ? kOn : kOff);
    setPalette(colours);
}

void OutputPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) onClick();
}

void OutputPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && onClick) {
        onClick();
        return;
    }
    QLabel::keyPressEvent(event);
}

TFormVyh::TFormVyh(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Программирование выходов ДУН-7"));
    setFixedSize(360, 230);
    FormCreate();
}

void TFormVyh::FormCreate() {
    LabNVh = label(this, "LabNVh", QStringLiteral("Вход №"), 16, 14);
    Label2 = label(this, "Label2", QString(), 70, 14);
    Label2->setMinimumWidth(80);
    Label7 = label(this, "Label7", QStringLiteral("Выходы"), kPanelsLeft, 46);
    Label5 = label(this, "Label5", QStringLiteral("MP №1"), 16, kModule1Top + 6);
    Label6 = label(this, "Label6", QStringLiteral("MP №2"), 16, kModule2Top + 6);
    for (QLabel* hidden : {Label7, Label5, Label6}) hidden->hide();

    for (int p = 0; p < 16; ++p) {
        // Captions restart per module: p = 10 is caption 3 of module 2, at x = 70 + 2·34 = 138 and
        // y = 110.
        const int number = p % kPanelsPerModule;
        auto* panel = new OutputPanel(QString::number(number + 1), this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(p + 1));
        panel->move(kPanelsLeft + number * kPanelPitch,
                    p < kPanelsPerModule ? kModule1Top : kModule2Top);
        // p is captured by value, so each panel reports its own list position.
        panel->onClick = [this, p] { Panel1Click(p); };
        panel->hide();
        panels[static_cast<std::size_t>(p)] = panel;
    }

    CheckBox1 = new QCheckBox(QStringLiteral("Блокировка"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->move(16, 156);
    // The filter sees Enter before the check box does; see eventFilter.
    CheckBox1->installEventFilter(this);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(140, 190, 80, 28);
    connect(OK, &QPushButton::clicked, this, &TFormVyh::OKClick);

    // Tab runs through the panels in list order, then the check box and OK; hidden panels cannot
    // take the focus and are passed over.
    QWidget* previous = panels[0];
    for (int p = 1; p < 16; ++p) {
        setTabOrder(previous, panels[static_cast<std::size_t>(p)]);
        previous = panels[static_cast<std::size_t>(p)];
    }
    setTabOrder(previous, CheckBox1);
    setTabOrder(CheckBox1, OK);
}

void TFormVyh::fill(const TProgDunClass::OutputsForm& form) {
    Label2->setText(QString::fromStdString(form.number));
    LabNVh->setVisible(!form.forBlock);
    CheckBox1->setChecked(form.blocking);
    // Everything is reset first, so a reused dialog keeps no panel or light from the previous row.
    for (QLabel* hidden : {Label5, Label6, Label7}) hidden->hide();
    for (OutputPanel* panel : panels) {
        panel->hide();
        panel->setOn(false);
    }
    Label5->show();
    Label7->show();
    Label6->setVisible(form.module2Outputs > 0);
    const auto showModule = [this](int first, int count, std::uint8_t mask) {
        // At most eight panels per module, so a larger count never spills into module 2's panels;
        // count 5 with mask 0b00010110 shows panels 1 to 5 and lights 2, 3 and 5.
        for (int k = 0; k < count && k < kPanelsPerModule; ++k) {
            OutputPanel* panel = panels[static_cast<std::size_t>(first + k)];
            panel->show();
            if ((mask >> k & 1) != 0) panel->setOn(true);
        }
    };
    showModule(0, form.module1Outputs, form.mask1);
    showModule(kPanelsPerModule, form.module2Outputs, form.mask2);
    // The masks are kept whole: bits above the shown panels are not cleared and return through
    // taken unchanged.
    mask1 = form.mask1;
    mask2 = form.mask2;
}

TProgDunClass::OutputsForm TFormVyh::taken(TProgDunClass::OutputsForm form) const {
    form.mask1 = mask1;
    form.mask2 = mask2;
    form.blocking = CheckBox1->isChecked();
    return form;
}

void TFormVyh::Panel1Click(int position) {
    if (position < 0 || position >= 16) return;
    OutputPanel* panel = panels[static_cast<std::size_t>(position)];
    const bool module1 = position < kPanelsPerModule;
    // Position 10 gives module 2 and bit 1 << 2 = 4.
    const auto bit = static_cast<std::uint8_t>(1u << (position % kPanelsPerModule));
    std::uint8_t& mask = module1 ? mask1 : mask2;
    // The panel's own state decides, as a bit above what the dialog shows may be set.
    if (panel->isOn()) {
        panel->setOn(false);
        mask = static_cast<std::uint8_t>(mask & ~bit);
    } else {
        panel->setOn(true);
        mask = static_cast<std::uint8_t>(mask | bit);
    }
}

void TFormVyh::FormShow() {
    // Focus starts on the check box, where Enter moves on to OK.
    CheckBox1->setFocus(Qt::OtherFocusReason);
}

void TFormVyh::OKClick() {
    close();
}

void TFormVyh::FormClose() {
    hide();
    // OK and the close box both end here, so the result never tells them apart.
    setResult(QDialog::Rejected);
}

bool TFormVyh::CheckBoxKeyDown(int qtKey) {
    // Both the main Return key and the keypad Enter count.
    if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) return false;
    focusNextChild();
    return true;
}

void TFormVyh::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    FormShow();
}

void TFormVyh::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    FormClose();
}

void TFormVyh::keyPressEvent(QKeyEvent* event) {
    // No cancel key: the dialog closes only by OK or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormVyh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CheckBox1 && event->type() == QEvent::KeyPress) {
        // Enter is consumed; other keys reach the check box as usual.
        return CheckBoxKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dun7
