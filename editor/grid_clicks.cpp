// Clicks on the cell grid, the contact-state buttons in it, the external-acknowledgement
// button above it, and the in-place output label editor. The selection rules are the model's;
// the window tells the model what kind of element was clicked, then moves the editor and runs
// the command the model names.
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

#include "editor/obrprog.h"

namespace dun7 {

namespace {

using Kind = TProgDunClass::GridClickKind;

Kind clickKindOf(GridArray array) {
    switch (array) {
        case GridArray::OutputNumberPanels:
            return Kind::OutputNumber;
        case GridArray::BlockBodies:
        case GridArray::BlockSymbols:
            return Kind::BlockBody;
        case GridArray::BlockNumberPanels:
            return Kind::BlockNumber;
        case GridArray::NumberPanels:
            return Kind::InputNumber;
        case GridArray::SignalCells:
        case GridArray::CellNumberTexts:
            return Kind::SignalCell;
        case GridArray::DelayCells:
        case GridArray::DelayTexts:
            return Kind::DelayCell;
        case GridArray::OutputCells:
        case GridArray::Module1Markers:
        case GridArray::Module1Lists:
        case GridArray::Module2Markers:
        case GridArray::Module2Lists:
        case GridArray::BlockingMarkers:
            return Kind::OutputCell;
        default:
            return Kind::Other;
    }
}

// Commits the editor's text whenever it loses the focus, whatever takes it: the text then
// reaches the label before any command that the focus change belongs to runs.
class LabelEditorExit final : public QObject {
public:
    explicit LabelEditorExit(TForm1& form) : form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) form_.EditTextExit();
        return false;
    }

private:
    TForm1& form_;
};

}  // namespace

void TForm1::connectLabelEditor() {
    labelEditorWatcher_ = std::make_unique<LabelEditorExit>(*this);
    EditText->installEventFilter(labelEditorWatcher_.get());
}

void TForm1::Panelvx1Click(const GridHit& hit) {
    if (hit.array == GridArray::ContactButtons) {
        NOTVh11Click(hit.index);
        return;
    }
    const Kind kind = clickKindOf(hit.array);
    if (kind == Kind::Other) return;
    if (progDun.selectedOutputLabel != -1) {
        // The clicked element takes the focus from the editor. Without an active window the
        // focus cannot move, so the text is committed here as well; committing twice is
        // harmless.
        gridWidget->setFocus(Qt::MouseFocusReason);
        EditTextExit();
    }

    const TProgDunClass::GridClickAnswer answer = progDun.clickGrid(kind, hit.index);
    refreshView();
    if (answer.editor == TProgDunClass::LabelEditorChange::Open) {
        EditText->setText(QString::fromStdString(grid.control(StripControl::EditText).caption));
        EditText->raise();
        EditText->setFocus(Qt::MouseFocusReason);
        // A new label holds ten blanks, as long as the editor allows: unselected, they would
        // swallow every key typed.
        EditText->selectAll();
    }

    // Run as when chosen from the menu or the tool bar.
    switch (answer.command) {
        case TProgDunClass::GridCommand::ProgramBlock:
            AFB->trigger();
            break;
        case TProgDunClass::GridCommand::Signalling:
            ASign->trigger();
            break;
        case TProgDunClass::GridCommand::Delay:
            AZader->trigger();
            break;
        case TProgDunClass::GridCommand::Outputs:
            ABlVyh->trigger();
            break;
        case TProgDunClass::GridCommand::None:
            break;
    }
}

void TForm1::NOTVh11Click(int slot) {
    if (slot < 0 || slot >= design::kSlotCount) return;
    progDun.setContactNormallyOpen(slot, grid.contactButtons[static_cast<std::size_t>(slot)].down);
}

void TForm1::PVnKvitClick() {
    progDun.modified = 1;
    if (readVariantCodeFields(ui_, Edit1, Edit2)) {
        // The refusal has had its feedback on the code field; the button goes back to the
        // state nothing has changed from.
        grid.control(StripControl::PVnKvit).down = progDun.externalAck();
    } else {
        progDun.switchExternalAck(PVnKvit->isChecked());
    }
    refreshView();
}

void TForm1::EditTextExit() {
    const QString shown =
        QString::fromStdString(progDun.commitOutputLabel(EditText->text().toStdString()));
    if (EditText->text() != shown) EditText->setText(shown);
    gridWidget->update();
}

}  // namespace dun7
