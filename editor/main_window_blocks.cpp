// The main window's "Функц. блоки" (Ctrl+B, also a click on a block's body): the model picks
// the block and changes the records; the window supplies the variant code fields, shows the
// dialog between the two halves, puts the grid on the screen and scrolls to the block.
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "editor/obrfb_mb.h"
#include "editor/obrprog.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

void TForm1::ANDClick() {
    TFormFB* dialog = dialogs_.fb;
    if (!dialog) return;
    if (!readyForSchemeCommand()) return;

    TProgDunClass::BlockForm form;
    const bool refused = progDun.beginBlock(form);
    // The input selection has gone and the block's number is highlighted before the dialog.
    refreshView();
    if (refused) return;
    dialog->execute(ui_, form);

    const auto fields = dialog->numberFields();
    QtEntryField number1(fields[0]);
    QtEntryField number2(fields[1]);
    QtEntryField number3(fields[2]);
    QtEntryField number4(fields[3]);
    progDun.applyBlock(form, {&number1, &number2, &number3, &number4});
    refreshView();
    if (const int top = progDun.blockScrollTop(); top >= 0) {
        ScrollBox1->verticalScrollBar()->setValue(top);
    }
}

}  // namespace dun7
