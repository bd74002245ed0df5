/*
 * Checks that a scheme command may run: with no scheme created it asks whether to create one;
 * otherwise it reads the variant code fields into the model, stopping when they are refused, and
 * derives the dimensions.
 */
#include <QLineEdit>

#include "editor/obrprog.h"

namespace dun7 {

bool TForm1::confirmSchemeCreated() {
    const MsgAnswer answer =
        ui_.show({"Схема не создана. Будете создавать?", "Подтвердите создание схемы",
                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
    // Declining returns true, and the caller then runs NCloseClick.
    if (answer != MsgAnswer::Yes) return true;
    if (accessLevel() == 0) {
        ui_.show({"Ваш уровень доступа не позволяет создавать схему", "", MsgIcon::None,
                  MsgButtons::Ok, MsgAnswer::Ok});
    }
    return false;
}

bool TForm1::readyForSchemeCommand() {
    if (progDun.schemeCreated == 0) {
        if (confirmSchemeCreated()) NCloseClick();
        return false;
    }
    if (readVariantCodeFields(ui_, Edit1, Edit2)) return false;
    progDun.deriveDimensions();
    return true;
}

}  // namespace dun7
