#include <algorithm>
#include <cstdint>
#include <string>

#include "model/block_type.h"
#include "model/grid_state.h"
#include "model/prog_dun_class.h"
#include "model/repair_words.h"

// A scheme file or a device can deliver records the editor never writes. The check after a
// load repairs them in the working form, draws every record in the same walk, and notes each
// repair in words the operator knows, so that a tool without a window can list them.

namespace dun7 {
namespace {

namespace words = repair_words;

void noteRepair(TProgDunClass& m, const std::string& record, const std::string& what) {
    m.errorsCorrected = 1;
    m.repairNotes.push_back(words::note(record, what));
}

// Signalling, delay and outputs of one input or block output, drawn on its row.
void checkSignalRecord(TProgDunClass& m, const std::string& name, int row, SignalRecord& r) {
    const bool signalled = r.signalType() != SignalType::None;
    const int cell = r.cellNumber();
    if (signalled != (cell != 0)) {
        noteRepair(m, name, signalled ? words::kSignalWithoutCell : words::kCellWithoutSignal);
        r.signalByte &= SignalRecord::kNormallyOpenBit;
        return;
    }
    if (signalled) m.showSignal(row, r.signalType(), cell);

    const bool lost1 = r.relayMask1 != 0 && m.relay1Outputs() == 0;
    const bool lost2 = r.relayMask2 != 0 && m.relay2Outputs() == 0;
    if (r.delayUnits() != 0) {
        // Only the delay goes in this walk; the masks stay until the next load removes them.
        if (lost1 || lost2) {
            noteRepair(m, name, words::delayDropped(lost1, lost2));
            r.delayByte &= SignalRecord::kBlockingBit;
            return;
        }
        m.showDelay(row, r);
    }
    if (lost1 || lost2) {
        noteRepair(m, name, words::outputsDropped(lost1, lost2, r.blocking()));
        if (lost1) r.relayMask1 = 0;
        if (lost2) r.relayMask2 = 0;
        r.delayByte = 0;
        return;
    }
    m.showOutputs(row, r.relayMask1, r.relayMask2, r.blocking());
}

// Types and inputs of the eight blocks. The input bytes are taken as they come.
void checkBlocks(TProgDunClass& m) {
    // Counted afresh, so that a second check of the same records gives the same count.
    m.blockCount = 0;
    for (int b = 0; b < design::kBlockCount; ++b) {
        BlockRecord& record = m.blockRecords[b];
        if (record.isFree()) {
            record = BlockRecord{};  // leftovers of a block that does not exist are no error
            continue;
        }
        m.selectedBlock = b;
        if (!blockTypeOf(record)) {
            noteRepair(m, words::blockName(b), words::unknownBlockType(record.blockType));
            record = BlockRecord{};
            continue;
        }
        ++m.blockCount;
        m.showBlock(b);
    }
    m.selectedBlock = -1;
}

// A device index of 31 (device number 32) would move a device where no request reaches it.
// Both numbers go to device 1, as a new scheme starts, so the boxes, the title and what a
// write sends agree.
void checkDeviceNumber(TProgDunClass& m) {
    if (m.deviceIndex <= kLastDeviceIndex && m.portDeviceIndex <= kLastDeviceIndex) return;
    noteRepair(m, words::kDeviceNumber,
               words::deviceNumberReplaced(std::max(m.deviceIndex, m.portDeviceIndex) + 1));
    m.selectDeviceNumbers(0);
    m.setDeviceByte(m.workingDeviceByte() & static_cast<std::uint8_t>(~kDeviceIndexMask));
}

}  // namespace

void TProgDunClass::resetRepairs() {
    errorsCorrected = 0;
    repairNotes.clear();
}

void TProgDunClass::checkRecords(int pass) {
    if (pass == 0) {
        for (int i = 0; i < inputCount(); ++i) {
            const int row = slotOfInput(i);
            SignalRecord& record = slotRecords[row];
            if (view) {
                GridElement& contact = view->contactButtons[row];
                contact.down = record.normallyOpen();
                if (processingFlags[i] == 1) contact.enabled = true;
            }
            checkSignalRecord(*this, words::inputName(i), row, record);
        }
        return;
    }
    checkBlocks(*this);
    for (int b = 0; b < design::kBlockCount; ++b)
        checkSignalRecord(*this, words::blockOutputName(b), design::kFirstBlockRow + b,
                          blockRecords[b].blockOutput);
}

void TProgDunClass::checkAndRefresh() {
    checkDeviceNumber(*this);
    checkRecords(0);
    checkRecords(1);
    fitLabelWidths();
    showOutputUse();
    showBlockInputUse();
}

}  // namespace dun7
