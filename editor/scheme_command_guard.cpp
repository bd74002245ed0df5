#include <QLineEdit>

#include "editor/obrprog.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

bool TForm1::readyForSchemeCommand() {
    if (progDun.schemeCreated == 0) {
        if (progDun.confirmSchemeCreated()) NCloseClick();
        return false;
    }
    QtEntryField part1(Edit1);
    QtEntryField part2(Edit2);
    if (progDun.readVariantCode(&part1, &part2)) return false;
    progDun.deriveDimensions();
    return true;
}

}  // namespace dun7
