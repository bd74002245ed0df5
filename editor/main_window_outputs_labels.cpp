// The outputs command and the text label command of the main window: the model checks and
// fills, the dialog shows, the model stores what the dialog shows when it closes.
#include <QComboBox>
#include <QLineEdit>

#include "editor/obrprog.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"

namespace dun7 {

void TForm1::VyhClick() {
    if (!dialogs_.vyh || !readyForSchemeCommand()) return;
    TProgDunClass::OutputsForm form;
    if (progDun.beginOutputs(form)) return;
    TFormVyh& dialog = *dialogs_.vyh;
    dialog.fill(form);
    dialog.exec();
    progDun.applyOutputs(dialog.taken(form));
    refreshView();
}

void TForm1::NTextClick() {
    if (!dialogs_.vkl || !readyForSchemeCommand()) return;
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
