#include "editor/obrza_mb.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormZa::TFormZa(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Программ. задерж. выходов ДУН-7"));
    setFixedSize(360, 200);
}

}  // namespace dun7
