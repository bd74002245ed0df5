// The outputs command and the text label command of the main window: the model checks and
// fills, the dialog shows, the model stores what the dialog shows when it closes.
#include <QComboBox>
#include <QLineEdit>

#include "editor/obrprog.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

// The opening every scheme command shares: a scheme must exist (the operator who declines
// to create one is asked about leaving), and the variant code above the grid must be valid.
// True when the command may go on.
bool schemeReady(TForm1& form) {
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

void TForm1::VyhClick() {
    if (!dialogs_.vyh || !schemeReady(*this)) return;
    TProgDunClass::OutputsForm form;
    if (progDun.beginOutputs(form)) return;
    TFormVyh& dialog = *dialogs_.vyh;
    dialog.fill(form);
    dialog.exec();
    progDun.applyOutputs(dialog.taken(form));
    refreshView();
}

void TForm1::NTextClick() {
    if (!dialogs_.vkl || !schemeReady(*this)) return;
    // The first control takes the focus, which ends the editing of an output label. Without
    // an active window the focus cannot move, so the label is committed here as well.
    CBoxUstr->setFocus(Qt::OtherFocusReason);
    if (progDun.selectedOutputLabel != -1) EditTextExit();
    TProgDunClass::LabelForm form;
    if (progDun.beginLabel(form)) return;
    TFormVkl& dialog = *dialogs_.vkl;
    dialog.fill(form);
    dialog.exec();
    progDun.applyLabel(dialog.taken(form));
    refreshView();
}

}  // namespace dun7
