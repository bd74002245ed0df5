// The row commands: signalling, delay and relay outputs of an input or a block output.
#include <cstddef>

#include "model/scheme_editing.h"

namespace dun7 {
namespace {

constexpr int kTenSecondStep = 10;
constexpr int kMaxDelayUnits = 60;

// Rows 0..kGridRowCount-1: the input slots, then one row per block output.
bool isGridRow(int row) {
    return row >= 0 && row < kGridRowCount;
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The record of a grid row; an empty slot has none.
template <typename SchemeT>
auto recordOf(SchemeT& scheme, int row) -> decltype(&scheme.inputs[0]) {
    // Works for a const and a mutable scheme alike, returning a matching pointer. The row must be
    // below kGridRowCount; every caller checks isGridRow first.
    if (row >= kFirstBlockRow) return &scheme.blocks[at(row - kFirstBlockRow)].blockOutput;
    const int input = scheme.inputOfSlot(row);
    return input < 0 ? nullptr : &scheme.inputs[at(input)];
}

bool isAckInputSlot(const Scheme& scheme, int slot) {
    return scheme.externalAck && slot == scheme.slotOfInput(scheme.inputCount() - 1);
}

// The checks run in a fixed order: both selected, then no valid row, then the acknowledgement
// input, then the relay module. A slot and a block together are therefore refused even when one of
// them is out of range. Block 3 yields row kFirstBlockRow + 3.
std::variant<int, Refusal> selectedRow(const Scheme& scheme, Selection selection,
                                       bool needsRelayModule) {
    if (selection.slot != -1 && selection.block != -1) return Refusal::MoreThanOneSelected;
    // A slot the variant leaves empty holds no input; it counts as no selection.
    const bool slotSelected = selection.slot >= 0 && selection.slot < kSlotCount &&
                              scheme.inputOfSlot(selection.slot) >= 0;
    const bool blockSelected =
        selection.block >= 0 && selection.block < static_cast<int>(kBlockCount);
    if (!slotSelected && !blockSelected) return Refusal::NoRowSelected;
    if (slotSelected && isAckInputSlot(scheme, selection.slot)) return Refusal::AckInput;
    if (needsRelayModule && scheme.dimensions().relayCode == 0) return Refusal::NoRelayModule;
    return slotSelected ? selection.slot : kFirstBlockRow + selection.block;
}

}  // namespace

const SignalRecord& rowRecord(const Scheme& scheme, int row) {
    // A static empty record lets off-grid rows and empty slots be returned by reference.
    static const SignalRecord none{};
    if (!isGridRow(row)) return none;
    const SignalRecord* record = recordOf(scheme, row);
    return record ? *record : none;
}

std::variant<int, Refusal> signallingRow(const Scheme& scheme, Selection selection) {
    return selectedRow(scheme, selection, false);
}

std::variant<int, Refusal> delayRow(const Scheme& scheme, Selection selection) {
    return selectedRow(scheme, selection, true);
}

std::variant<int, Refusal> outputsRow(const Scheme& scheme, Selection selection) {
    return selectedRow(scheme, selection, true);
}

Edit setSignalling(const Scheme& scheme, int row, SignalType type, int cell) {
    Edit edit{scheme, {}};
    if (!isGridRow(row)) return edit;
    Scheme& s = edit.scheme;
    // Cell 0 warns NoCell and clears the type; cell is already 0.
    if (cell == 0) {
        edit.warnings.push_back(Refusal::NoCell);
        type = SignalType::None;
    } else if (cell < 0 || cell > s.dimensions().cellCount) {
        edit.warnings.push_back(Refusal::WrongCell);
        type = SignalType::None;
        cell = 0;
    } else {
        // A cell lights for one row only. An input keeps its contact bit; a block output has
        // none.
        for (int i = 0; i < s.inputCount(); ++i) {
            SignalRecord& other = s.inputs[at(i)];
            // The row itself is skipped. Any other input holding the cell loses type and cell but
            // keeps its contact bit.
            if (s.slotOfInput(i) == row || other.cellNumber() != cell) continue;
            other.signalByte &= SignalRecord::kNormallyOpenBit;
        }
        for (std::size_t b = 0; b < kBlockCount; ++b) {
            SignalRecord& other = s.blocks[b].blockOutput;
            if (kFirstBlockRow + static_cast<int>(b) == row || other.cellNumber() != cell) continue;
            // A block output has no contact bit, so its whole signal byte is cleared.
            other.signalByte = 0;
        }
        // With "нет сигнализации" the other rows still lose the cell, but this row keeps none.
        if (type == SignalType::None) cell = 0;
    }
    if (SignalRecord* record = recordOf(s, row)) {
        // The cell sits in the low bits, the contact bit is kept, and the type code goes into bits
        // 6 and up.
        record->signalByte =
            static_cast<std::uint8_t>(cell | (record->signalByte & SignalRecord::kNormallyOpenBit) |
                                      signalTypeCode(type) << 6);
    }
    return edit;
}

Edit setDelay(const Scheme& scheme, int row, int step, int setpoint) {
    Edit edit{scheme, {}};
    if (!isGridRow(row)) return edit;
    // tens is decided before the checks, so a refused setpoint with step 10 still records the 10 s
    // step.
    bool tens = step == kTenSecondStep;
    int units = 0;
    // The step is checked first. Step 0 with any setpoint warns only NoDelayStep.
    if (step == 0) {
        edit.warnings = {Refusal::NoDelayStep};
        tens = false;
    } else if (setpoint == 0) {
        edit.warnings = {Refusal::NoDelaySetpoint};
    } else if (setpoint < 0 || setpoint > kMaxDelayUnits) {
        // Step 10 with setpoint 61, for example, gives InputError then NoDelaySetpoint, units 0
        // and tens still true.
        edit.warnings = {Refusal::InputError, Refusal::NoDelaySetpoint};
    } else if (step != 1 && step != kTenSecondStep) {
        edit.warnings = {Refusal::InputError, Refusal::NoDelayStep};
        tens = false;
    } else {
        units = setpoint;
    }
    // An empty slot gets no record written, though any warning is still returned.
    if (SignalRecord* record = recordOf(edit.scheme, row)) {
        record->setDelayUnits(units);
        record->setDelayTens(tens);
    }
    return edit;
}

Scheme setOutputs(const Scheme& scheme, int row, std::uint8_t mask1, std::uint8_t mask2,
                  bool blocking) {
    Scheme result = scheme;
    if (!isGridRow(row)) return result;
    if (SignalRecord* record = recordOf(result, row)) {
        record->relayMask1 = mask1;
        record->relayMask2 = mask2;
        // Blocking without an output to block would be a marker with nothing behind it.
        record->setBlocking(blocking && (mask1 != 0 || mask2 != 0));
    }
    return result;
}

}  // namespace dun7
