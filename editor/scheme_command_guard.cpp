#include <QLineEdit>

#include "editor/obrprog.h"

namespace dun7 {

bool TForm1::readyForSchemeCommand() {
    if (progDun.schemeCreated == 0) {
        if (progDun.confirmSchemeCreated()) NCloseClick();
        return false;
    }
    if (readVariantCodeFields(ui_, Edit1, Edit2)) return false;
    progDun.deriveDimensions();
    return true;
}

}  // namespace dun7
