#include <algorithm>
#include <cstdint>
#include <string>

#include "model/block_type.h"
#include "model/grid_state.h"
#include "model/prog_dun_class.h"

// A scheme file or a device can deliver records the editor never writes. The check after a
// load repairs them in the working form, draws every record in the same walk, and notes each
// repair in words the operator knows, so that a tool without a window can list them.

namespace dun7 {
namespace {

std::string hexByte(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string inputName(int input) {
    return "Вход " + std::to_string(input + 1);
}

std::string blockName(int block) {
    return "ФБ " + std::to_string(block + 1);
}

std::string blockOutputName(int block) {
    return "Выход ФБ " + std::to_string(block + 1);
}

std::string missingModules(bool module1, bool module2) {
    if (module1 && module2) return "МР №1 и МР №2 при отсутствии модулей";
    return std::string(module1 ? "МР №1" : "МР №2") + " при отсутствии модуля";
}

void noteRepair(TProgDunClass& m, const std::string& record, const std::string& what) {
    m.errorsCorrected = 1;
    m.repairNotes.push_back(record + ": " + what);
}

// Signalling, delay and outputs of one input or block output, drawn on its row.
void checkSignalRecord(TProgDunClass& m, const std::string& name, int row, SignalRecord& r) {
    const bool signalled = r.signalType() != SignalType::None;
    const int cell = r.cellNumber();
    if (signalled != (cell != 0)) {
        noteRepair(
            m, name,
            signalled ? "сигнализация без ячейки сброшена" : "ячейка без сигнализации сброшена");
        r.signalByte &= SignalRecord::kNormallyOpenBit;
        return;
    }
    if (signalled) m.showSignal(row, r.signalType(), cell);

    const bool lost1 = r.relayMask1 != 0 && m.relay1Outputs() == 0;
    const bool lost2 = r.relayMask2 != 0 && m.relay2Outputs() == 0;
    if (r.delayUnits() != 0) {
        // Only the delay goes in this walk; the masks stay until the next load removes them.
        if (lost1 || lost2) {
            noteRepair(m, name, "задержка снята (выходы " + missingModules(lost1, lost2) + ")");
            r.delayByte &= SignalRecord::kBlockingBit;
            return;
        }
        m.showDelay(row, r);
    }
    if (lost1 || lost2) {
        std::string what = "выходы " + missingModules(lost1, lost2) + " сняты";
        if (r.blocking()) what += ", блокировка снята";
        noteRepair(m, name, what);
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
            noteRepair(m, blockName(b),
                       "неизвестный тип " + hexByte(record.blockType) + ", блок удалён");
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
    noteRepair(m, "Номер устройства",
               std::to_string(std::max(m.deviceIndex, m.portDeviceIndex) + 1) +
                   " вне диапазона 1..31, заменён на 1");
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
            checkSignalRecord(*this, inputName(i), row, record);
        }
        return;
    }
    checkBlocks(*this);
    for (int b = 0; b < design::kBlockCount; ++b)
        checkSignalRecord(*this, blockOutputName(b), design::kFirstBlockRow + b,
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
