#include "editor/obrvkl_mb.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormVkl::TFormVkl(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Включение в обработку входа ДУН-7"));
    setFixedSize(360, 200);
}

}  // namespace dun7
