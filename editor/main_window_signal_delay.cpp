// The main window's "Сигнализация" (Ctrl+S) and "Задержка" (Ctrl+T): the model checks the
// selection and changes the records; the window supplies the variant code fields, shows the
// dialog between the two halves and puts the grid on the screen afterwards.
#include <QLineEdit>

#include "editor/obrprog.h"
#include "editor/obrsign_mb.h"
#include "editor/obrza_mb.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

// What every scheme command does first: without a scheme, the offer to create one (and the
// exit command when it is declined); then the variant code as the fields hold it now.
bool readyForSchemeCommand(TForm1& form) {
    TProgDunClass& model = form.progDun;
    if (model.schemeCreated == 0) {
        if (model.confirmSchemeCreated()) form.NCloseClick();
        return false;
    }
    QtEntryField part1(form.Edit1);
    QtEntryField part2(form.Edit2);
    if (model.readVariantCode(&part1, &part2)) return false;
    model.deriveDimensions();
    return true;
}

}  // namespace

void TForm1::SignClick() {
    TFormSig* dialog = dialogs_.sig;
    if (!dialog || !readyForSchemeCommand(*this)) return;
    TProgDunClass::SignalForm form;
    const bool refused = progDun.beginSignalling(form);
    if (!refused) {
        dialog->execute(progDun, form);
        progDun.applySignalling(form);
    }
    refreshView();
}

void TForm1::ZaderClick() {
    TFormZa* dialog = dialogs_.za;
    if (!dialog || !readyForSchemeCommand(*this)) return;
    TProgDunClass::DelayForm form;
    const bool refused = progDun.beginDelay(form);
    if (!refused) {
        dialog->execute(progDun, form);
        progDun.applyDelay(form);
    }
    refreshView();
}

}  // namespace dun7
