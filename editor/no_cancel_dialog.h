#pragma once

#include <QDialog>

namespace dun7 {

class EntryField;
class Ui;

// An editing dialog without a cancel path: however it is closed (OK, close box, a click on
// its free area) the command takes what it shows, so Escape does not close it and every way
// out runs FormClose first. Its numeric fields go through the numeric fields' key filter.
class NoCancelDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Puts the fields into the state the command reads (e.g. an empty field becomes "00").
    virtual void FormClose() = 0;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

    // FormMouseDown of the dialogs that close on a click on their free area: true when the
    // press was there (the dialog is then closing). A click on a label or another control is
    // not on the free area.
    bool closeOnFreeAreaClick(QMouseEvent* event);

    // The key filter on a numeric field, its feedback shown on `ui` (none: every key passes):
    // Enter in a filled field moves the focus on. True when the key must not reach the field.
    bool filterFieldKey(Ui* ui, EntryField& field, int qtKey, Qt::KeyboardModifiers modifiers);
};

}  // namespace dun7
