/*
 * Gives every editing dialog a single way out. Whatever closes it ends in done, which runs
 * FormClose and then returns Rejected. Escape is swallowed, a click on the free area closes the
 * dialog, and numeric field keys go through the entry filter.
 */
#include "editor/no_cancel_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

#include "editor/key_down_code.h"
#include "editor/numeric_field_entry.h"

namespace dun7 {

// The requested result is dropped, so the result never tells OK from the close box.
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

bool NoCancelDialog::filterFieldKey(Ui* ui, EntryField& field, int qtKey,
                                    Qt::KeyboardModifiers modifiers) {
    const std::optional<EntryKey> key = entryKeyOf(qtKey, modifiers);
    if (!key || !ui) return false;
    const KeyVerdict verdict = filterEntryKey(*ui, field, *key);
    // Enter in a filled field becomes a focus move and, like a refused key, is kept from the
    // field.
    if (verdict == KeyVerdict::Enter) {
        focusNextChild();
        return true;
    }
    return verdict == KeyVerdict::Refused;
}

}  // namespace dun7
