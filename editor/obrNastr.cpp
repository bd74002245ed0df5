#include "editor/obrNastr.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormNastr::TFormNastr(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Настройка параметров обмена"));
    setFixedSize(360, 200);
}

}  // namespace dun7
