// The outputs command: which relay outputs of the two relay modules a row switches, and
// whether the row is under blocking.
#include <algorithm>
#include <string>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {

namespace {

constexpr const char* kWarningCaption = "Предупреждение";
constexpr const char* kTwoSelected = "Выбрано более одного входа";
constexpr const char* kNothingSelected = "Не выбран № входа или № ФБ";
constexpr const char* kUnavailable = "Недоступная функция";
constexpr const char* kBlockPrefix = "ФБЛ ";

bool warn(Ui* ui, const char* text) {
    if (ui) ui->show({text, kWarningCaption, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok});
    return true;
}

}  // namespace

bool TProgDunClass::beginOutputs(OutputsForm& form) {
    modified = 1;
    if (selectedSlot != -1 && selectedBlock != -1) return warn(ui, kTwoSelected);
    const bool forBlock = selectedSlot == -1;
    // A slot the variant has no input in, or a block number out of range, selects nothing.
    const int input = forBlock ? -1 : inputOfSlot(selectedSlot);
    const bool blockValid = selectedBlock >= 0 && selectedBlock < design::kBlockCount;
    if (forBlock ? !blockValid : input < 0) return warn(ui, kNothingSelected);
    const bool ackInput =
        (workingDeviceByte() & kExternalAckBit) != 0 && !forBlock && input == inputCount() - 1;
    if (relayCode() == 0 || ackInput) return warn(ui, kUnavailable);

    const SignalRecord& record =
        forBlock ? blockRecords[static_cast<std::size_t>(selectedBlock)].blockOutput
                 : slotRecords[static_cast<std::size_t>(selectedSlot)];
    form = {};
    form.row = forBlock ? design::kFirstBlockRow + selectedBlock : selectedSlot;
    form.forBlock = forBlock;
    form.number =
        forBlock ? kBlockPrefix + std::to_string(selectedBlock + 1) : std::to_string(input + 1);
    form.module1Outputs = std::clamp(relay1Outputs(), 0, design::kOutputsPerModule);
    form.module2Outputs = std::clamp(relay2Outputs(), 0, design::kOutputsPerModule);
    form.mask1 = record.relayMask1;
    form.mask2 = record.relayMask2;
    form.blocking = record.blocking();
    return false;
}

void TProgDunClass::applyOutputs(const OutputsForm& form) {
    if (!design::isGridRow(form.row)) return;
    const bool forBlock = form.row >= design::kFirstBlockRow;
    SignalRecord& record =
        forBlock
            ? blockRecords[static_cast<std::size_t>(form.row - design::kFirstBlockRow)].blockOutput
            : slotRecords[static_cast<std::size_t>(form.row)];
    // Blocking without an output to block would be a marker with nothing behind it.
    const bool blocking = form.blocking && (form.mask1 != 0 || form.mask2 != 0);
    record.relayMask1 = form.mask1;
    record.relayMask2 = form.mask2;
    record.setBlocking(blocking);
    showOutputs(form.row, form.mask1, form.mask2, blocking);
    fitLabelWidths();
    showOutputUse();
}

}  // namespace dun7
