#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "model/records.h"
#include "model/refusal.h"
#include "model/scheme.h"
#include "model/variant.h"

namespace dun7 {

// What the next editing command works on; -1 where nothing is. An input slot and a block
// exclude each other on every path of the grid, but the commands still answer both at once.
struct Selection {
    int slot = -1;         // grid slot 0..31 of an input
    int block = -1;        // function block 0..7
    int outputLabel = -1;  // output 0..15 whose label is edited in place
    bool operator==(const Selection&) const = default;
};

// Grid rows: 0..31 the input slots, 32 + b the output of block b.
inline constexpr int kFirstBlockRow = kSlotCount;
inline constexpr int kGridRowCount = kSlotCount + static_cast<int>(kBlockCount);

// A command that changes the scheme even where it warns: the warnings come in the order the
// editor shows them, each an input error (with the beep) or a warning box.
struct Edit {
    Scheme scheme;
    std::vector<Refusal> warnings;
};

// --- Rows: signalling, delay, relay outputs ------------------------------------------------

// The signal record of a grid row: the input in a slot, or a block's output. An empty slot and
// a row past the grid read as a record with nothing set.
const SignalRecord& rowRecord(const Scheme& scheme, int row);

// The row the signalling, delay and outputs commands work on, or why there is none. The
// delay and outputs commands need a relay module; the last input is not available while it
// serves the external acknowledgement.
[[nodiscard]] std::variant<int, Refusal> signallingRow(const Scheme& scheme, Selection selection);
[[nodiscard]] std::variant<int, Refusal> delayRow(const Scheme& scheme, Selection selection);
[[nodiscard]] std::variant<int, Refusal> outputsRow(const Scheme& scheme, Selection selection);

// Gives the row the type and the light-board cell, taking the cell from whichever other row
// had it (also for "нет сигнализации"). Cell 0 or one past the light board (a field that reads
// as no number passes -1) leaves the row without signalling and warns; the contact bit stays.
[[nodiscard]] Edit setSignalling(const Scheme& scheme, int row, SignalType type, int cell);

// The delay of a row: step 1 or 10 seconds, setpoint 1..60 units of it. Anything else leaves
// the row without delay and warns (a field that reads as no number passes -1); a refused
// setpoint keeps a 10 s step on the record. Blocking stays as it was.
[[nodiscard]] Edit setDelay(const Scheme& scheme, int row, int step, int setpoint);

// The relay outputs of both modules a row switches, and blocking, which needs an output.
[[nodiscard]] Scheme setOutputs(const Scheme& scheme, int row, std::uint8_t mask1,
                                std::uint8_t mask2, bool blocking);

// --- Inputs, labels, device ---------------------------------------------------------------

// The input (0-based index) whose label and processing the label command edits, or why there
// is none.
[[nodiscard]] std::variant<int, Refusal> labelInput(const Scheme& scheme, Selection selection);

// What the label editors store: at most 10 characters; ten blanks for an empty text.
std::string labelText(const std::string& utf8);

[[nodiscard]] Scheme setInputLabel(const Scheme& scheme, int input, const std::string& text,
                                   bool processing);
// Output 0..15; another number changes nothing.
[[nodiscard]] Scheme setOutputLabel(const Scheme& scheme, int output, const std::string& text);

// The contact of the input in a grid slot, normally open or closed; an empty slot has none.
[[nodiscard]] Scheme setNormallyOpen(const Scheme& scheme, int slot, bool normallyOpen);

// Gives the last input to the external acknowledgement or takes it back. Either way the input
// leaves processing and the device byte's spare bits go. Given, the input also loses its
// record and every block input taking it ("вход УСО" with its number) is cleared; taken back,
// nothing returns.
[[nodiscard]] Scheme setExternalAck(const Scheme& scheme, bool on);

// The device number - 1 the scheme carries, 0..30; another index changes nothing.
[[nodiscard]] Scheme setDeviceIndex(const Scheme& scheme, int index);

// The empty configuration of a variant code: nothing programmed, ten blanks on every label,
// device 1, no external acknowledgement. A code that is no variant is an input error.
[[nodiscard]] std::variant<Scheme, Refusal> createConfiguration(VariantCode code);

// --- Function blocks ----------------------------------------------------------------------

// One input of a block as the dialog shows and returns it.
struct BlockInputEntry {
    bool direct = false;     // "прямой", else "инверсный"
    bool fromBlock = false;  // "выход ФБ", else "вход УСО "
    int number = 0;          // input or block number, 0 for none
    bool enabled = true;     // a hysteresis block has no inputs 3 and 4
    bool operator==(const BlockInputEntry&) const = default;
};

// The block the command works on and what its dialog shows.
struct BlockDialog {
    int block = -1;
    bool correcting = false;  // "коррекция", else "создание"
    BlockType type = BlockType::None;
    std::array<BlockInputEntry, kBlockInputCount> inputs{};
};

// The command deselects the input (unless the variant has no relay module) and picks the
// block: the first one when none is programmed, else the selected one, else the first free
// one, which it selects. The selection is as the window must show it, refused or not.
struct BlockChoice {
    Selection selection;
    std::variant<BlockDialog, Refusal> dialog;
};
[[nodiscard]] BlockChoice chooseBlock(const Scheme& scheme, Selection selection);

// Writes the block with its type and inputs, or for BlockType::None frees it and cuts every
// block taking its output off from it (the window then deselects it). An input number the
// block may not take (an input past the last one, the acknowledgement's input, a block not
// below this one, or -1 for no number) is an input error and becomes 0; a free block's number
// also warns.
[[nodiscard]] Edit setBlock(const Scheme& scheme, int block, BlockType type,
                            const std::array<BlockInputEntry, kBlockInputCount>& inputs);

}  // namespace dun7
