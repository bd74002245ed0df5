#include "platform/gui/qt_entry_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace dun7 {

std::string QtEntryField::text() const {
    return edit_ ? edit_->text().toStdString() : std::string();
}

void QtEntryField::setText(const std::string& text) {
    if (edit_) edit_->setText(QString::fromStdString(text));
}

void QtEntryField::setBackground(Rgb colour) {
    if (!edit_) return;
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(colour));
    edit_->setPalette(palette);
    // The error colour has to be on screen while the message box that follows is up.
    edit_->repaint();
}

}  // namespace dun7
