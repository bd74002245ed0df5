#include "editor/obrfb_mb.h"

#include "editor/dialog_frame.h"

namespace dun7 {

TFormFB::TFormFB(QWidget* parent) : QDialog(parent) {
    setUpDialogFrame(this, QStringLiteral("Программирование функц.блоков"));
    setFixedSize(360, 200);
}

}  // namespace dun7
