// The commands on an input as a whole, the labels, and the device: contact, processing,
// external acknowledgement, device number, and a new configuration.
#include <cstddef>

#include "model/scheme_editing.h"

namespace dun7 {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

std::variant<int, Refusal> labelInput(const Scheme& scheme, Selection selection) {
    // Only an input has a label; a slot the variant has no input in counts as none.
    const int input = scheme.inputOfSlot(selection.slot);
    if (selection.slot == -1 || input < 0) return Refusal::NoInputSelected;
    if (selection.block != -1) return Refusal::MoreThanOneSelected;
    // While the acknowledgement is on, the last input (index inputCount - 1) belongs to it.
    if (scheme.externalAck && input == scheme.inputCount() - 1) return Refusal::AckInput;
    return input;
}

std::string labelText(const std::string& utf8) {
    constexpr int limit = Scheme::kLabelChars;
    if (utf8.empty()) return std::string(at(limit), ' ');
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A byte that is not 10xxxxxx starts a UTF-8 character, so only characters are counted,
        // not bytes.
        const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        // The text is cut where the eleventh character begins, so no character is split. Eleven
        // two-byte Cyrillic letters, for example, are cut at byte 20. A text of ten characters or
        // fewer is returned as it is, without padding.
        if (starts && seen++ == limit) return utf8.substr(0, i);
    }
    return utf8;
}

Scheme setInputLabel(const Scheme& scheme, int input, const std::string& text, bool processing) {
    Scheme result = scheme;
    // An input outside the variant returns an unchanged copy.
    if (input < 0 || input >= scheme.inputCount()) return result;
    result.inputLabels[at(input)] = labelText(text);
    result.processing[at(input)] = processing;
    return result;
}

Scheme setOutputLabel(const Scheme& scheme, int output, const std::string& text) {
    Scheme result = scheme;
    if (output < 0 || output >= Scheme::kOutputLabelCount) return result;
    result.outputLabels[at(output)] = labelText(text);
    return result;
}

Scheme setNormallyOpen(const Scheme& scheme, int slot, bool normallyOpen) {
    Scheme result = scheme;
    const int input = scheme.inputOfSlot(slot);
    if (input >= 0) result.inputs[at(input)].setNormallyOpen(normallyOpen);
    return result;
}

Scheme setExternalAck(const Scheme& scheme, bool on) {
    Scheme result = scheme;
    result.externalAck = on;
    // The device byte is built afresh from the number and the button.
    result.deviceByteSpare = 0;
    const int last = scheme.inputCount() - 1;
    // A scheme without inputs, as for an unknown code, has no last input to change.
    if (last < 0) return result;
    result.processing[at(last)] = false;
    if (!on) return result;

    result.inputs[at(last)] = SignalRecord{};
    // Block inputs number the inputs from 1, so the acknowledgement's input carries number
    // inputCount.
    const int ackInputNumber = last + 1;
    for (BlockRecord& block : result.blocks) {
        for (BlockInput& source : block.blockInputs) {
            // Only "вход УСО" sources are cleared; a block output with the same number stays.
            // Zeroing the whole byte also drops the direction.
            if (!source.fromBlock() && source.number() == ackInputNumber) source.sourceByte = 0;
        }
    }
    return result;
}

Scheme setDeviceIndex(const Scheme& scheme, int index) {
    Scheme result = scheme;
    // Accepts 0 up to one below kDeviceIndexMask.
    if (index >= 0 && index < static_cast<int>(kDeviceIndexMask)) result.deviceIndex = index;
    return result;
}

std::variant<Scheme, Refusal> createConfiguration(VariantCode code) {
    // The defaults of a fresh Scheme give the empty configuration; only the code is set.
    if (!isValidVariant(code.part1, code.part2)) return Refusal::InputError;
    Scheme scheme;
    scheme.code = code;
    return scheme;
}

}  // namespace dun7
