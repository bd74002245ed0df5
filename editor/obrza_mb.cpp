/*
 * Runs the delay dialog: two two-character fields, the step and the setpoint, under a heading with
 * the row's number. execute copies the form's strings into the fields, runs exec with ui_ pointing
 * at the caller's Ui, clears ui_ and reads both fields back into the form whatever the result.
 * While it runs, each key pressed in either field goes through the event filter to filterFieldKey,
 * which may refuse it. FormClose puts "00" back into a field left empty.
 */
#include "editor/obrza_mb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialog_frame.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

// Start text of both fields, and what FormClose restores in an empty one.
const QString kEmptyFieldText = QStringLiteral("00");

QLineEdit* numberField(QWidget* parent, const char* name, const QString& hint) {
    auto* field = new QLineEdit(kEmptyFieldText, parent);
    field->setObjectName(QString::fromLatin1(name));
    // Two characters at most: a third typed digit is dropped by the line edit.
    field->setMaxLength(2);
    field->setFixedWidth(48);
    field->setToolTip(hint);
    // Info-background, like the hints they carry.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    field->setPalette(palette);
    return field;
}

}  // namespace

TFormZa::TFormZa(QWidget* parent) : NoCancelDialog(parent) {
    setObjectName(QStringLiteral("FormZa"));
    setUpDialogFrame(this, QStringLiteral("Программ. задерж. выходов ДУН-7"));

    LabNVh = new QLabel(QStringLiteral("Вход №"), this);
    LabNVh->setObjectName(QStringLiteral("LabNVh"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label1 = new QLabel(QStringLiteral("Задержка"), this);
    Label1->setFont(bold);
    Label3 = new QLabel(QStringLiteral("Дискретность,сек"), this);
    Label4 = new QLabel(QStringLiteral("Время в единицах     дискретности"), this);
    Label4->setWordWrap(true);
    Label4->setFixedWidth(120);

    EditDiskr = numberField(this, "EditDiskr", QStringLiteral("Дискретность,с (1или10)"));
    EditT = numberField(this, "EditT", QStringLiteral("Время в ед дискр(0-60)"));
    Label3->setBuddy(EditDiskr);
    Label4->setBuddy(EditT);
    // The dialog filters both fields' keys; see eventFilter.
    for (QLineEdit* field : {EditDiskr, EditT}) field->installEventFilter(this);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setMinimumWidth(88);
    connect(OK, &QPushButton::clicked, this, &TFormZa::OKClick);

    auto* heading = new QHBoxLayout;
    heading->addWidget(LabNVh);
    heading->addWidget(Label2);
    heading->addStretch(1);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(6);
    fields->addWidget(Label1, 0, 0, 1, 2, Qt::AlignHCenter);
    fields->addWidget(Label3, 1, 0, Qt::AlignBottom);
    fields->addWidget(Label4, 1, 1, Qt::AlignBottom);
    fields->addWidget(EditDiskr, 2, 0, Qt::AlignHCenter);
    fields->addWidget(EditT, 2, 1, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(heading);
    layout->addLayout(fields);
    layout->addWidget(OK, 0, Qt::AlignHCenter);
    // The dialog takes the layout's size and cannot be resized, so it follows the label texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EditDiskr, EditT);
    setTabOrder(EditT, OK);
}

void TFormZa::execute(Ui& ui, TProgDunClass::DelayForm& form) {
    Label2->setText(QString::fromStdString(form.number));
    LabNVh->setVisible(!form.forBlock);
    EditDiskr->setText(QString::fromStdString(form.step));
    EditT->setText(QString::fromStdString(form.setpoint));

    // ui_ is set only while exec runs, so the key filter's feedback goes to this caller's Ui and
    // no pointer to it outlives the call.
    ui_ = &ui;
    exec();
    ui_ = nullptr;

    // Read back after exec whether or not OK was pressed.
    form.step = EditDiskr->text().toStdString();
    form.setpoint = EditT->text().toStdString();
}

void TFormZa::OKClick() {
    close();
}

void TFormZa::FormClose() {
    for (QLineEdit* field : {EditDiskr, EditT}) {
        if (field->text().isEmpty()) field->setText(kEmptyFieldText);
    }
}

bool TFormZa::EditTKeyDown(QLineEdit* field, int qtKey, Qt::KeyboardModifiers modifiers) {
    QtEntryField entry(field);
    return filterFieldKey(ui_, entry, qtKey, modifiers);
}

void TFormZa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Focus starts on the step field each time the dialog appears.
    EditDiskr->setFocus(Qt::OtherFocusReason);
}

bool TFormZa::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the two fields are filtered; all other events go to NoCancelDialog.
    if (event->type() == QEvent::KeyPress && (watched == EditDiskr || watched == EditT)) {
        auto* key = static_cast<QKeyEvent*>(event);
        return EditTKeyDown(static_cast<QLineEdit*>(watched), key->key(), key->modifiers());
    }
    return NoCancelDialog::eventFilter(watched, event);
}

}  // namespace dun7
