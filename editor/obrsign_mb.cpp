/*
 * Modal dialog for a row's signalling: four radio items, one per signal type code, and a
 * two-character light-board cell field. execute copies the form in and keeps the Ui pointer for
 * the key filter while exec runs. It then writes back the checked type and the cell text. Closing
 * by OK, by a click on the free area or in any other way ends exec the same way. Key presses in
 * the cell field go through eventFilter to the numeric key filter.
 */
#include "editor/obrsign_mb.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialog_frame.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

// Captions stand in the order of the type codes. The constructor indexes this array by radio item
// number, so it needs at least as many entries as radioItems has.
const char* const kItemCaptions[] = {"нет сигнализации", "предупредительная", "аварийная",
                                     "индикация"};
const QString kEmptyCellText = QStringLiteral("00");

}  // namespace

TFormSig::TFormSig(QWidget* parent) : NoCancelDialog(parent) {
    setObjectName(QStringLiteral("FormSig"));
    setUpDialogFrame(this, QStringLiteral("Задание типа сигнализации ДУН-7"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Тип сигнализации"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    items_ = new QButtonGroup(this);
    auto* itemColumn = new QVBoxLayout(RadioGroup1);
    for (int t = 0; t < static_cast<int>(radioItems.size()); ++t) {
        auto* item = new QRadioButton(QString::fromUtf8(kItemCaptions[t]), RadioGroup1);
        // The button id equals the item index, and itemIndex hands it back as the type code.
        items_->addButton(item, t);
        itemColumn->addWidget(item);
        radioItems[static_cast<std::size_t>(t)] = item;
    }
    // Until execute sets a type, the first item, no signalling, is the checked one.
    radioItems[0]->setChecked(true);

    LabNVh = new QLabel(QStringLiteral("Вход №"), this);
    LabNVh->setObjectName(QStringLiteral("LabNVh"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    Label1 = new QLabel(QStringLiteral("№ ячейки светового табло"), this);
    Edit1 = new QLineEdit(kEmptyCellText, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(2);
    Edit1->setFixedWidth(48);
    Edit1->installEventFilter(this);
    Label1->setBuddy(Edit1);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setMinimumWidth(88);
    connect(OK, &QPushButton::clicked, this, &TFormSig::OKClick);

    auto* heading = new QHBoxLayout;
    heading->addWidget(LabNVh);
    heading->addWidget(Label2);
    heading->addStretch(1);

    auto* cell = new QVBoxLayout;
    cell->addWidget(Label1);
    cell->addWidget(Edit1);
    cell->addStretch(1);
    cell->addWidget(OK, 0, Qt::AlignHCenter);

    auto* body = new QGridLayout;
    body->setHorizontalSpacing(16);
    body->addWidget(RadioGroup1, 0, 0);
    body->addLayout(cell, 0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(heading);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the radio group, the cell, OK.
    setTabOrder(radioItems[3], Edit1);
    setTabOrder(Edit1, OK);
}

void TFormSig::execute(Ui& ui, TProgDunClass::SignalForm& form) {
    Label2->setText(QString::fromStdString(form.number));
    // For a block the "Вход №" caption is hidden and only the number shows.
    LabNVh->setVisible(!form.forBlock);
    Edit1->setText(QString::fromStdString(form.cell));
    // The items stand in the order of the type codes.
    const std::size_t item = signalTypeCode(form.signalType);
    // A code beyond the four items falls back to the first; for example, code 7 checks item 0.
    radioItems[item < radioItems.size() ? item : 0]->setChecked(true);

    // ui_ is set only around the exec call, so the key filter has somewhere to show feedback only
    // while the dialog is up.
    ui_ = &ui;
    exec();
    ui_ = nullptr;

    form.signalType = signalTypeFromCode(itemIndex());
    form.cell = Edit1->text().toStdString();
}

int TFormSig::itemIndex() const {
    const int checked = items_->checkedId();
    // checkedId gives -1 when no item is checked, and that reads as item 0.
    return checked < 0 ? 0 : checked;
}

void TFormSig::FormShow() {
    centreOnScreen(this);
    // Focus goes to the checked item, so the arrow keys move through the group starting from the
    // current type.
    radioItems[static_cast<std::size_t>(itemIndex())]->setFocus(Qt::OtherFocusReason);
}

void TFormSig::OKClick() {
    close();
}

void TFormSig::FormClose() {
    // An emptied cell field is put back to "00", the text the field starts with.
    if (Edit1->text().isEmpty()) Edit1->setText(kEmptyCellText);
}

bool TFormSig::Edit1KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    QtEntryField field(Edit1);
    return filterFieldKey(ui_, field, qtKey, modifiers);
}

void TFormSig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormSig::mousePressEvent(QMouseEvent* event) {
    if (!closeOnFreeAreaClick(event)) QDialog::mousePressEvent(event);
}

bool TFormSig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so only keys that the filter lets pass reach Edit1.
        return Edit1KeyDown(key->key(), key->modifiers());
    }
    return NoCancelDialog::eventFilter(watched, event);
}

}  // namespace dun7
