// The text label command: an input's label and its inclusion in processing.
#include <string>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"

namespace dun7 {

namespace {

// At most `limit` characters of a UTF-8 text; an empty text becomes `limit` blanks, as the
// scheme file and the grid keep every label at its full width.
std::string labelText(const std::string& utf8, int limit) {
    // An empty text is padded to full width, not left empty.
    if (utf8.empty()) return std::string(static_cast<std::size_t>(limit), ' ');
    int seen = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        // Any byte other than a UTF-8 continuation byte (10xxxxxx) starts a character.
        const bool starts = (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
        // The text is cut just before the start of character limit+1. With limit 10, an
        // 11-character text loses its last character whole, even when that character takes several
        // bytes.
        if (starts && seen++ == limit) return utf8.substr(0, at);
    }
    return utf8;
}

// An input label equal to this text is replaced with blanks by replaceLostInputLabels.
constexpr const char* kLostLabel = "(null)";

// Being static, the blank text outlives the call, so the getters can return a reference to it for
// an index out of range.
const std::string& blankLabel() {
    static const std::string blank(design::kLabelMaxChars, ' ');
    return blank;
}

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

const std::string& TProgDunClass::inputLabel(int input) const {
    if (!inRange(input, kMaxInputCount)) return blankLabel();
    return inputLabels_[input];
}

const std::string& TProgDunClass::outputLabel(int output) const {
    if (!inRange(output, kOutputLabelCount)) return blankLabel();
    return outputLabels_[output];
}

void TProgDunClass::setInputLabel(int input, const std::string& text) {
    if (!inRange(input, kMaxInputCount)) return;
    inputLabels_[input] = text;
    const int slot = slotOfInput(input);
    // The grid label is updated only when the input has a slot in the current variant.
    if (view && slot >= 0) view->labelPanels[slot].caption = inputLabels_[input];
}

void TProgDunClass::setOutputLabel(int output, const std::string& text) {
    if (!inRange(output, kOutputLabelCount)) return;
    outputLabels_[output] = text;
    if (view) view->outputLabelPanels[output].caption = outputLabels_[output];
}

void TProgDunClass::replaceLostInputLabels() {
    for (int i = 0; i < inputCount(); ++i) {
        if (inputLabels_[i] == kLostLabel) setInputLabel(i, blankLabel());
    }
}

void TProgDunClass::selectDeviceNumbers(int index) {
    portDeviceIndex = index;
    deviceIndex = index;
    if (!view) return;
    const std::string shown = std::to_string(index + 1);
    view->control(StripControl::CBoxUstr).caption = shown;
    view->control(StripControl::CBoxUstrZ).caption = shown;
}

void TProgDunClass::showExternalAckState(bool on) {
    externalAck_ = on;
    if (!view) return;
    view->control(StripControl::PVnKvit).down = on;
    // The acknowledgement heading is placed beside the row of the last input's slot. It stays
    // hidden when that input has no slot.
    const int slot = slotOfInput(inputCount() - 1);
    GridElement& label = view->heading(Heading::Label13);
    label.visible = on && slot >= 0;
    if (!label.visible) return;
    label.host = hostOf(design::panelOfRow(slot));
    label.top = design::rowTop(slot) + design::kExternalAckLabelOffset;
}

bool TProgDunClass::beginLabel(LabelForm& form) {
    const auto warn = [this](Refusal refusal) {
        showWarning(refusalText(refusal));
        return true;
    };
    modified = 1;
    // Only an input has a label; a slot the variant has no input in counts as none.
    const int input = inputOfSlot(selectedSlot);
    if (selectedSlot == -1 || input < 0) return warn(Refusal::NoInputSelected);
    if (selectedBlock != -1) return warn(Refusal::MoreThanOneSelected);
    // While the external-acknowledgement bit is set, the last input is taken by acknowledgement
    // and cannot get a label.
    if ((workingDeviceByte() & kExternalAckBit) != 0 && input == inputCount() - 1)
        return warn(Refusal::AckInput);

    const auto s = static_cast<std::size_t>(selectedSlot);
    form = {};
    form.slot = selectedSlot;
    form.number = std::to_string(input + 1);
    form.label = inputLabel(input);
    // With a grid attached, the processing state is read from whether the slot's contact button is
    // enabled. Without one, it is read from the input's flag.
    form.processing = view ? view->contactButtons[s].enabled
                           : processingFlags[static_cast<std::size_t>(input)] != 0;
    return false;
}

void TProgDunClass::applyLabel(const LabelForm& form) {
    const int input = inputOfSlot(form.slot);
    if (input < 0) return;
    setInputLabel(input, labelText(form.label, design::kLabelMaxChars));
    // Processing follows the slot the dialog was filled for.
    const int kept = selectedSlot;
    // setInputProcessing acts on selectedSlot, so selectedSlot is pointed at the form's slot for
    // that call and then restored.
    selectedSlot = form.slot;
    setInputProcessing(form.processing);
    selectedSlot = kept;
}

}  // namespace dun7
