#include "editor/obrport.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormPort::TFormPort(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Настройка СОМ-порта"));
    setFixedSize(360, 200);
}

}  // namespace dun7
