// The outputs command: which relay outputs of the two relay modules a row switches, and
// whether the row is under blocking.
#include <algorithm>
#include <string>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {

bool TProgDunClass::beginOutputs(OutputsForm& form) {
    modified = 1;
    int row = -1;
    if (checkRowSelection(true, row)) return true;
    const SignalRecord& record = rowRecord(row);
    form = {};
    form.row = row;
    form.forBlock = row >= design::kFirstBlockRow;
    form.number = rowNumberCaption(row);
    form.module1Outputs = std::clamp(relay1Outputs(), 0, design::kOutputsPerModule);
    form.module2Outputs = std::clamp(relay2Outputs(), 0, design::kOutputsPerModule);
    form.mask1 = record.relayMask1;
    form.mask2 = record.relayMask2;
    form.blocking = record.blocking();
    return false;
}

void TProgDunClass::applyOutputs(const OutputsForm& form) {
    if (!design::isGridRow(form.row)) return;
    SignalRecord& record = rowRecord(form.row);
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
