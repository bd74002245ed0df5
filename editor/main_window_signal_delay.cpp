// The main window's "Сигнализация" (Ctrl+S) and "Задержка" (Ctrl+T): the model checks the
// selection and changes the records; the window supplies the variant code fields, shows the
// dialog between the two halves and puts the grid on the screen afterwards.
#include <QLineEdit>

#include "editor/obrprog.h"
#include "editor/obrsign_mb.h"
#include "editor/obrza_mb.h"

namespace dun7 {

void TForm1::SignClick() {
    TFormSig* dialog = dialogs_.sig;
    if (!dialog || !readyForSchemeCommand()) return;
    TProgDunClass::SignalForm form;
    const bool refused = progDun.beginSignalling(form);
    if (!refused) {
        dialog->execute(ui_, form);
        progDun.applySignalling(form);
    }
    refreshView();
}

void TForm1::ZaderClick() {
    TFormZa* dialog = dialogs_.za;
    if (!dialog || !readyForSchemeCommand()) return;
    TProgDunClass::DelayForm form;
    const bool refused = progDun.beginDelay(form);
    if (!refused) {
        dialog->execute(ui_, form);
        progDun.applyDelay(form);
    }
    refreshView();
}

}  // namespace dun7
