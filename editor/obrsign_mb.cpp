#include "editor/obrsign_mb.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormSig::TFormSig(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Задание типа сигнализации ДУН-7"));
    setFixedSize(360, 200);
}

}  // namespace dun7
