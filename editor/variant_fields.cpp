// The variant code fields Edit1 and Edit2 above the grid: their key filter and what leaving
// them does. The window translates its keys into the key codes of the numeric field entry,
// decides when a field counts as left, and keeps the code the fields last gave.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "editor/key_down_code.h"
#include "editor/numeric_field_entry.h"
#include "editor/obrprog.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

// Passes the model's message boxes on and counts them.
class CountingUi final : public Ui {
public:
    explicit CountingUi(Ui& inner) : inner_(inner) {}
    MsgAnswer show(const MessageBox& box) override {
        ++boxes;
        return inner_.show(box);
    }
    void beep() override { inner_.beep(); }

    int boxes = 0;

private:
    Ui& inner_;
};

// A field is left when the focus goes to another control of the window. The window losing
// the focus to a message box or a dialog, or the menu opening, does not leave it.
bool leavesField(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        default:
            return true;
    }
}

// A click on another control leaves the field before the control sees its mouse press. When
// leaving showed a message box, the operator's release went to that box; delivered after it,
// the press would leave the control held down and click it on some later release. This eats
// that press, which is on its way now, and lives no longer than the event that carries it.
class DropPendingPress final : public QObject {
public:
    DropPendingPress() {
        qApp->installEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || eaten_) return false;
        eaten_ = true;
        return true;
    }

private:
    bool eaten_ = false;
};

class VariantFieldWatcher final : public QObject {
public:
    explicit VariantFieldWatcher(TForm1& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field) return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            return form_.EditNPortKeyDown(field, key->key(), key->modifiers());
        }
        if (event->type() == QEvent::FocusIn) {
            // A typed digit replaces the code instead of joining it ("8" + "1" = "81"),
            // whichever way the focus came: Tab, a click, or back from an error message. Queued,
            // so that a click's own cursor placement does not undo it.
            QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (leavesField(reason)) leave(field, reason);
        }
        return false;
    }

private:
    void leave(QLineEdit* field, Qt::FocusReason reason) {
        CountingUi counted(form_.ui());
        form_.leaveVariantField(field, counted);
        if (reason == Qt::MouseFocusReason && counted.boxes > 0) {
            new DropPendingPress();  // deletes itself
        }
    }

    TForm1& form_;
};

}  // namespace

void TForm1::connectVariantFields() {
    variantFieldWatcher_ = std::make_unique<VariantFieldWatcher>(*this);
    Edit1->installEventFilter(variantFieldWatcher_.get());
    Edit2->installEventFilter(variantFieldWatcher_.get());
}

bool TForm1::EditNPortKeyDown(QLineEdit* field, int qtKey, Qt::KeyboardModifiers modifiers) {
    const std::optional<EntryKey> key = entryKeyOf(qtKey, modifiers);
    if (!key) return false;
    QtEntryField entry(field);
    const KeyVerdict verdict = filterEntryKey(ui_, entry, *key);
    if (verdict == KeyVerdict::Enter) {
        focusNextChild();
        return true;
    }
    return verdict == KeyVerdict::Refused;
}

void TForm1::EditNPortExit(QLineEdit* field) {
    leaveVariantField(field, ui_);
}

bool TForm1::readVariantCodeFields(Ui& ui, QLineEdit* part1, QLineEdit* part2) {
    QtEntryField first(part1);
    QtEntryField second(part2);
    VariantCode code{progDun.codePart1(), progDun.codePart2()};
    const bool refused =
        dun7::readVariantCodeFields(ui, part1 ? &first : nullptr, part2 ? &second : nullptr, code);
    progDun.setCodePart1(code.part1);
    progDun.setCodePart2(code.part2);
    return refused;
}

void TForm1::leaveVariantField(QLineEdit* field, Ui& ui) {
    QtEntryField entry(field);
    // The field is judged once on leaving and once more as the code is read, as the command
    // guard reads it: a refused part shows its feedback twice, the second time on "00".
    if (field == Edit1) {
        acceptsCodePart1(ui, entry);
        readVariantCodeFields(ui, field, nullptr);
    } else if (field == Edit2) {
        acceptsCodePart2(ui, entry, progDun.codePart1());
        if (!readVariantCodeFields(ui, nullptr, field)) progDun.deriveDimensions();
    }
}

}  // namespace dun7
