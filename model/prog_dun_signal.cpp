// "Сигнализация": ties the selected input or block output to one cell of the device's light
// board with a signalling type. A cell lights for one row only, so giving it to a row takes it
// from whichever row had it.
#include <optional>
#include <string>

#include "model/grid_state.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kBlockNumberPrefix = "ФБЛ ";
constexpr const char* kClearedCellText = "0";

}  // namespace

void TProgDunClass::showWarning(const std::string& text) {
    if (ui) ui->show({text, warningCaption(), MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok});
}

SignalRecord& TProgDunClass::rowRecord(int row) {
    if (row >= design::kFirstBlockRow)
        return blockRecords[row - design::kFirstBlockRow].blockOutput;
    return slotRecords[row];
}

std::string TProgDunClass::rowNumberCaption(int row) const {
    return row >= design::kFirstBlockRow
               ? kBlockNumberPrefix + std::to_string(row - design::kFirstBlockRow + 1)
               : std::to_string(inputOfSlot(row) + 1);
}

bool TProgDunClass::checkRowSelection(bool needsRelayModule, int& row) {
    if (selectedSlot != -1 && selectedBlock != -1) {
        showWarning(refusalText(Refusal::MoreThanOneSelected));
        return true;
    }
    // A slot the variant leaves empty holds no input; it counts as no selection.
    const bool slotSelected =
        selectedSlot >= 0 && selectedSlot < design::kSlotCount && inputOfSlot(selectedSlot) >= 0;
    const bool blockSelected = selectedBlock >= 0 && selectedBlock < design::kBlockCount;
    if (!slotSelected && !blockSelected) {
        showWarning(refusalText(Refusal::NoRowSelected));
        return true;
    }
    // The last input belongs to the acknowledgement button while that is on.
    const bool ackInput = slotSelected && (workingDeviceByte() & kExternalAckBit) != 0 &&
                          selectedSlot == slotOfInput(inputCount() - 1);
    if (ackInput || (needsRelayModule && relayCode() == 0)) {
        showWarning(refusalText(ackInput ? Refusal::AckInput : Refusal::NoRelayModule));
        return true;
    }
    row = slotSelected ? selectedSlot : design::kFirstBlockRow + selectedBlock;
    return false;
}

bool TProgDunClass::beginSignalling(SignalForm& form) {
    modified = 1;
    int row = -1;
    if (checkRowSelection(false, row)) return true;
    const SignalRecord& record = rowRecord(row);
    form.row = row;
    form.forBlock = row >= design::kFirstBlockRow;
    form.number = rowNumberCaption(row);
    form.signalType = record.signalType();
    form.cell = std::to_string(record.cellNumber());
    return false;
}

void TProgDunClass::applySignalling(const SignalForm& form) {
    const int row = form.row;
    if (!design::isGridRow(row)) return;
    SignalType type = form.signalType;
    // The dialog puts "00" into a field left empty.
    const std::optional<int> entered = form.cell.empty() ? 0 : decimalValue(form.cell);
    int cell = 0;
    const auto hideOwnCell = [this, row] {
        if (view) view->signalCells[row].visible = false;
    };

    if (entered && *entered == 0) {
        showWarning(refusalText(Refusal::NoCell));
        type = SignalType::None;
        hideOwnCell();
    } else if (!entered || *entered > cellCount()) {
        showWarning(refusalText(Refusal::WrongCell));
        type = SignalType::None;
        hideOwnCell();
    } else {
        cell = *entered;
        // Even "нет сигнализации" frees the entered cell from the row that had it.
        for (int other = 0; other < design::kRowCount; ++other) {
            if (other == row) continue;
            SignalRecord& record = rowRecord(other);
            if (record.cellNumber() != cell) continue;
            record.signalByte = other < design::kFirstBlockRow
                                    ? record.signalByte & SignalRecord::kNormallyOpenBit
                                    : 0;
            if (view) {
                view->signalCells[other].visible = false;
                view->cellNumberTexts[other].caption = kClearedCellText;
            }
        }
        if (type == SignalType::None) {
            cell = 0;
            hideOwnCell();
        } else {
            showSignal(row, type, cell);
        }
    }

    SignalRecord& record = rowRecord(row);
    record.signalByte = static_cast<std::uint8_t>(
        cell | (record.signalByte & SignalRecord::kNormallyOpenBit) | signalTypeCode(type) << 6);
    fitLabelWidths();
}

}  // namespace dun7
