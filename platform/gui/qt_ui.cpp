/*
 * Turns the model's message boxes into Qt message boxes and back. The icon, buttons and default
 * answer are mapped onto Qt's, and the box runs modally over the owner window. The clicked button
 * is then mapped back into the model's answer. The owner is looked up anew for each box, so a box
 * raised over a dialog stays over that dialog.
 */
#include "platform/gui/qt_ui.h"

#include <QApplication>
#include <QMessageBox>

namespace dun7 {

namespace {

// MsgIcon::None, and any value without a case, gives a box without an icon.
QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Ok, and any value without a case, gives a box with the single Ok button.
QMessageBox::StandardButtons toQt(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Yes:
            return QMessageBox::Yes;
        case MsgAnswer::No:
            return QMessageBox::No;
        case MsgAnswer::Cancel:
            return QMessageBox::Cancel;
        case MsgAnswer::Retry:
            return QMessageBox::Retry;
        case MsgAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// Closing a box with its close box or Escape counts as its cancelling answer.
MsgAnswer fromQt(int button, MsgButtons buttons) {
    switch (button) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Retry:
            return MsgAnswer::Retry;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            break;
    }
    // Any other button becomes No on a YesNo box, Ok on an Ok box and Cancel on the rest.
    switch (buttons) {
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        default:
            return MsgAnswer::Cancel;
    }
}

}  // namespace

// An open modal dialog comes before the main window; a hidden or destroyed main window gives no
// owner, and the box is then application-modal.
QWidget* QtUi::ownerWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (mainWindow_ && mainWindow_->isVisible()) return mainWindow_;
    return nullptr;
}

MsgAnswer QtUi::show(const MessageBox& box) {
    QWidget* owner = ownerWindow();
    QMessageBox message(toQt(box.icon),
                        QString::fromStdString(box.caption.empty() ? kPlainBoxTitle : box.caption),
                        QString::fromStdString(box.text), toQt(box.buttons), owner);
    // The model's text is shown as written, never read as rich-text markup.
    message.setTextFormat(Qt::PlainText);
    // Behind "Show Details...", so the box reads as it always has.
    if (!box.details.empty()) message.setDetailedText(QString::fromStdString(box.details));
    message.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // A default answer the box has no button for, such as Retry on a YesNo box, is ignored.
    if (message.standardButtons() & toQt(box.defaultAnswer)) {
        message.setDefaultButton(toQt(box.defaultAnswer));
    }
    return fromQt(message.exec(), box.buttons);
}

void QtUi::beep() {
    QApplication::beep();
}

}  // namespace dun7
