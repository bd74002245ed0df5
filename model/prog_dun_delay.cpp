// "Задержка": the delay with which the device acts on the relay outputs of the selected input
// or block output, a setpoint in units of a 1 s or 10 s step.
#include <optional>
#include <string>

#include "model/grid_state.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kEmptyFieldText = "00";  // what the dialog puts into a field left empty
constexpr int kTenSecondStep = 10;

// A dialog field after it has closed: the value checks give their input-error feedback on it.
class ClosedField final : public EntryField {
public:
    explicit ClosedField(std::string text) : text_(text.empty() ? kEmptyFieldText : text) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setBackground(Rgb) override {}

    // The decimal value, if the text is one.
    std::optional<int> value() const { return decimalValue(text_); }

private:
    std::string text_;
};

}  // namespace

bool TProgDunClass::beginDelay(DelayForm& form) {
    modified = 1;
    int row = -1;
    if (checkRowSelection(true, row)) return true;
    const SignalRecord& record = rowRecord(row);
    form.row = row;
    form.forBlock = row >= design::kFirstBlockRow;
    form.number = rowNumberCaption(row);
    form.step = record.delayTens() ? "10" : "1";
    form.setpoint = std::to_string(record.delayUnits());
    return false;
}

void TProgDunClass::applyDelay(const DelayForm& form) {
    const int row = form.row;
    if (!design::isGridRow(row)) return;
    ClosedField stepField(form.step);
    ClosedField setpointField(form.setpoint);
    const std::optional<int> step = stepField.value();
    const std::optional<int> setpoint = setpointField.value();

    bool tens = step == kTenSecondStep;
    int units = 0;
    if (step == 0) {
        showWarning(refusalText(Refusal::NoDelayStep));
        tens = false;
    } else if (setpoint == 0) {
        showWarning(refusalText(Refusal::NoDelaySetpoint));
    } else if (validateField(setpointField, FieldKind::DelayUnits)) {
        showWarning(refusalText(Refusal::NoDelaySetpoint));
    } else if (validateField(stepField, FieldKind::DelayStep)) {
        showWarning(refusalText(Refusal::NoDelayStep));
        tens = false;
    } else {
        units = *setpoint;
    }

    SignalRecord& record = rowRecord(row);
    record.setDelayUnits(units);
    record.setDelayTens(tens);
    if (view) {
        view->delayCells[row].visible = units != 0;
        view->delayTexts[row].caption =
            units != 0 ? std::to_string(record.delaySeconds()) : kEmptyFieldText;
    }
    fitLabelWidths();
}

}  // namespace dun7
