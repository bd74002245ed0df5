#include "editor/obrvyh_mb.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormVyh::TFormVyh(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Программирование выходов ДУН-7"));
    setFixedSize(360, 200);
}

}  // namespace dun7
