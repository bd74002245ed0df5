#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/records.h"
#include "model/variant.h"

namespace dun7 {

// A labelled configuration as a value: what a scheme file or a device delivers, what the editor
// changes and what a save or a write sends. It carries no view, no selection and no link state;
// a copy is a scheme of its own.
//
// Besides the fields a device and the editor give meaning to, it keeps exactly what a load and a
// save of the image keep: every bit of the input and block records (also a normally-open bit on
// a block output, type bits above the low four, mask bits past a module's outputs), all 32
// processing bits (also those past the variant's inputs), and bits 6-7 of the device byte. The
// zero fill between the block records and the processing mask is not kept: packing writes it as
// zero, so no scheme can carry anything there.
struct Scheme {
    static constexpr int kOutputLabelCount = 16;  // 1..8 of "МР №1", then 1..8 of "МР №2"
    static constexpr int kLabelChars = 10;
    static constexpr std::uint8_t kDeviceByteSpareBits = 0xC0;

    VariantCode code;
    // By 0-based input index, input 1 first (not by grid slot: see slotOfInput). Entries past
    // the variant's input count are not part of the scheme and stay zero.
    std::array<SignalRecord, kMaxInputCount> inputs{};
    std::array<BlockRecord, kBlockCount> blocks{};
    // Input included in processing, by 0-based input index.
    std::array<bool, kMaxInputCount> processing{};
    // UTF-8, kept as loaded; a new configuration has ten blanks on each. Inputs by input index.
    std::array<std::string, kMaxInputCount> inputLabels = blankLabels<kMaxInputCount>();
    std::array<std::string, kOutputLabelCount> outputLabels = blankLabels<kOutputLabelCount>();
    // Device number - 1 the scheme carries: 0..30 once repaired. An image can name 31.
    std::int32_t deviceIndex = 0;
    // The last input serves as the device's external acknowledgement ("Вн. квит.").
    bool externalAck = false;
    // Bits 6-7 of the device byte as loaded (no meaning on the device); a save or a write, which
    // build the device byte afresh from deviceIndex and externalAck, drops them.
    std::uint8_t deviceByteSpare = 0;

    // Derived from the code through the variant table: all zero for a code that is no variant.
    VariantDimensions dimensions() const { return deriveDimensions(code.part1, code.part2); }
    int inputCount() const { return dimensions().inputCount; }
    // Grid slot of a 0-based input index and back; -1 where the variant has none.
    int slotOfInput(int input) const { return dun7::slotOfInput(dimensions(), input); }
    int inputOfSlot(int slot) const { return dun7::inputOfSlot(dimensions(), slot); }

    bool operator==(const Scheme&) const = default;

    template <std::size_t N>
    static std::array<std::string, N> blankLabels() {
        std::array<std::string, N> labels;
        labels.fill(std::string(kLabelChars, ' '));
        return labels;
    }
};

// The labels dominate: 48 strings of about 32 bytes; the records and flags take some 250 bytes.
static_assert(sizeof(Scheme) <= 2048);

// Blocks with a type the device runs (low four bits 1..5): what the editor counts as
// programmed. After a repair every block that is not free counts.
int programmedBlockCount(const Scheme& scheme);

}  // namespace dun7
