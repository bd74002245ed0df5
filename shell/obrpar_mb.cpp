/*
 * Builds the password dialog: a masked field of at most five characters under a hidden
 * change-of-password warning. A key filter on the field lets digits and editing keys through,
 * closes the dialog on Enter, and answers any other key with a message, a beep and an emptied
 * field. Every way of closing goes through done, which ignores the requested result and takes it
 * from FormClose: the password check in check mode, the outcome of storing the new password in
 * change mode.
 */
#include "shell/obrpar_mb.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialog_frame.h"
#include "shell/password.h"
#include "shell/session.h"

namespace dun7 {

namespace {

const char* const kHint = "Введите пароль и нажмите <Enter>";

bool isPasswordEditingKey(int key) {
    // The keypad's digits arrive with these same key codes, so one range covers both keyboards.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return true;  // main keyboard and keypad
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        // Modifier keys pass so that pressing one alone is not answered as a wrong key.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

}  // namespace

TFPSW::TFPSW(Session& session, Ui& ui, std::filesystem::path passwordFile, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), passwordFile_(std::move(passwordFile)) {
    setObjectName(QStringLiteral("FPSW"));
    setUpDialogFrame(this, QStringLiteral("Введите пароль и нажмите  <ENTER>"));
    setToolTip(QString::fromUtf8(kHint));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(static_cast<int>(kMaxPasswordLength));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setAlignment(Qt::AlignCenter);
    // Each typed character shows as "*".
    Edit1->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: 42; font-weight: bold; }"));
    Edit1->setToolTip(QString::fromUtf8(kHint));
    // Without a context menu, its Paste entry cannot put text in the field.
    Edit1->setContextMenuPolicy(Qt::NoContextMenu);
    Edit1->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("Внимание! Замена пароля!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral(
        "QLabel { color: #FF0000; background-color: #FFFF00; font-weight: bold; padding: 2px; }"));
    Label1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    setFixedWidth(320);
}

std::string TFPSW::entry() const {
    return Edit1->text().toStdString();
}

void TFPSW::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The size is settled before centring, so the dialog is centred at its final size.
    adjustSize();
    centreOnScreen(this);
    Edit1->setFocus();
}

bool TFPSW::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        return Edit1KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

bool TFPSW::Edit1KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        done(Accepted);
        return true;
    }
    // False hands the key on to the field, which edits as usual.
    if (isPasswordEditingKey(key)) return false;
    MessageBox box;
    box.text = "Пароль - цифровой";
    ui_.show(box);
    ui_.beep();
    Edit1->clear();
    return true;
}

int TFPSW::FormClose() {
    if (!session_.passwordChangeMode) {
        return entryPassesCheck(entry(), passwordFile_) ? Accepted : Rejected;
    }
    std::string whyNot;
    const PasswordChange outcome =
        storeNewPassword(entry(), passwordFile_, processMayWrite, &whyNot);
    reportPasswordChange(outcome, ui_, whyNot);
    // Only a number above 65535 empties the field; the other refusals leave the entry in place for
    // correcting.
    if (outcome == PasswordChange::TooLarge) Edit1->clear();
    if (outcome != PasswordChange::Stored) return Rejected;
    // Leaving change mode here means the next closing checks the password again.
    session_.passwordChangeMode = false;
    return Accepted;
}

void TFPSW::done(int /*requested*/) {
    QDialog::done(FormClose());
}

}  // namespace dun7
