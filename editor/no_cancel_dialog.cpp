#include "editor/no_cancel_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

#include "editor/key_down_code.h"
#include "model/prog_dun_class.h"

namespace dun7 {

void NoCancelDialog::done(int) {
    FormClose();
    QDialog::done(QDialog::Rejected);
}

void NoCancelDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool NoCancelDialog::closeOnFreeAreaClick(QMouseEvent* event) {
    if (childAt(event->position().toPoint())) return false;
    close();
    return true;
}

bool NoCancelDialog::filterFieldKey(TProgDunClass* model, EntryField& field, int qtKey,
                                    Qt::KeyboardModifiers modifiers) {
    const std::optional<int> code = keyDownCode(qtKey, modifiers);
    if (!code || !model) return false;
    const int answer = model->filterKey(field, *code);
    if (answer == kKeyEnter) {
        focusNextChild();
        return true;
    }
    return answer == kKeyRefused;
}

}  // namespace dun7
