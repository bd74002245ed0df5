/*
 * Builds the exchange settings dialog: a spin box for the pause after switching to sending, in 1
 * to 100 ms, and two hidden lists of attempt counts for the two stages. The values are read from
 * the main window's link when the dialog's parent is that window. Each OK records them as the
 * confirmed choice, and any other way out puts that choice back, so the getters report what was
 * last confirmed.
 */
#include "editor/obrNastr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/dialog_frame.h"
#include "editor/obrprog.h"

namespace dun7 {

namespace {

// The spin box's range, and setValue clamps a link delay outside it into it.
constexpr int kMinDelayMs = 1;
constexpr int kMaxDelayMs = 100;
// The link's own default, for a dialog made without a main window.
constexpr int kLinkDefaultDelayMs = 25;

// Builds a choice list with the given entry selected and hides it, so the attempt counts keep
// their defaults unseen by the operator.
QComboBox* attemptsList(QWidget* parent, const char* name, const QStringList& items,
                        const QString& initial) {
    auto* list = choiceList(parent, name, items);
    list->setCurrentText(initial);
    list->hide();
    return list;
}

}  // namespace

TFormNastr::TFormNastr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormNastr"));
    setUpDialogFrame(this, QStringLiteral("Настройка параметров обмена"));

    Label1 = new QLabel(QStringLiteral("Задержка после переключ на передачу"), this);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(kMinDelayMs, kMaxDelayMs);
    UpDown1->setSingleStep(1);
    UpDown1->setWrapping(false);
    UpDown1->setAlignment(Qt::AlignRight);
    UpDown1->setMinimumWidth(64);
    // The arrows (and the arrow keys) change the pause; typing into the field does not.
    Edit1 = UpDown1->findChild<QLineEdit*>();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label1->setBuddy(UpDown1);

    Label2 = new QLabel(QStringLiteral("Повторы на 1 этапе"), this);
    Label2->hide();
    CBoxPovt1 = attemptsList(this, "CBoxPovt1", {QStringLiteral("1"), QStringLiteral("5")},
                             QStringLiteral("5"));
    Label3 = new QLabel(QStringLiteral("Повторы на 2-м этапе"), this);
    Label3->hide();
    CBoxPovt2 = attemptsList(this, "CBoxPovt2", {QStringLiteral("1"), QStringLiteral("10")},
                             QStringLiteral("10"));

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    OK->setMinimumWidth(88);
    connect(OK, &QPushButton::clicked, this, &TFormNastr::OKClick);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(UpDown1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(CBoxPovt1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(CBoxPovt2, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs last, once every control exists, since it sets their values.
    FormCreate();
}

void TFormNastr::FormCreate() {
    // Null when the parent is not the main window, and the link default is used then.
    const auto* mainWindow = qobject_cast<const TForm1*>(parentWidget());
    CBoxPovt1->setCurrentText(QStringLiteral("5"));
    CBoxPovt2->setCurrentText(QStringLiteral("10"));
    UpDown1->setValue(mainWindow ? mainWindow->comPort.preSendDelayMs : kLinkDefaultDelayMs);
    // Recorded as confirmed so that leaving without OK comes back to these values.
    confirmed_ = current();
}

std::int32_t TFormNastr::preSendDelayMs() const {
    return UpDown1->value();
}

std::int32_t TFormNastr::stage1Attempts() const {
    return CBoxPovt1->currentText().toInt();
}

std::int32_t TFormNastr::stage2Attempts() const {
    return CBoxPovt2->currentText().toInt();
}

void TFormNastr::OKClick() {
    confirmed_ = current();
    accept();
}

void TFormNastr::FormClose(int result) {
    if (result != QDialog::Accepted) select(confirmed_);
}

void TFormNastr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    UpDown1->setFocus();
}

// The base done runs first and FormClose after it, so a Rejected result, from the close box or
// Escape, restores the confirmed choice as the dialog closes.
void TFormNastr::done(int result) {
    QDialog::done(result);
    FormClose(result);
}

// Stores indices rather than texts for the lists, so select brings back exactly the entry that was
// chosen.
TFormNastr::Choices TFormNastr::current() const {
    return {UpDown1->value(), CBoxPovt1->currentIndex(), CBoxPovt2->currentIndex()};
}

void TFormNastr::select(const Choices& choices) {
    UpDown1->setValue(choices.delayMs);
    CBoxPovt1->setCurrentIndex(choices.stage1Index);
    CBoxPovt2->setCurrentIndex(choices.stage2Index);
}

}  // namespace dun7
