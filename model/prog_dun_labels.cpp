// The text label command: an input's label and its inclusion in processing.
#include <string>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {

namespace {

constexpr const char* kWarningCaption = "Предупреждение";
constexpr const char* kNoInput = "Не выбран № входа";
constexpr const char* kTwoSelected = "Выбрано более одного входа";
constexpr const char* kUnavailable = "Недоступная функция";

bool warn(Ui* ui, const char* text) {
    if (ui) ui->show({text, kWarningCaption, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok});
    return true;
}

// At most `limit` characters of a UTF-8 text; an empty text becomes `limit` blanks, as the
// scheme file and the grid keep every label at its full width.
std::string labelText(const std::string& utf8, int limit) {
    if (utf8.empty()) return std::string(static_cast<std::size_t>(limit), ' ');
    int seen = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
        if (starts && seen++ == limit) return utf8.substr(0, at);
    }
    return utf8;
}

}  // namespace

bool TProgDunClass::beginLabel(LabelForm& form) {
    modified = 1;
    // Only an input has a label; a slot the variant has no input in counts as none.
    const int input = inputOfSlot(selectedSlot);
    if (selectedSlot == -1 || input < 0) return warn(ui, kNoInput);
    if (selectedBlock != -1) return warn(ui, kTwoSelected);
    if ((workingDeviceByte() & kExternalAckBit) != 0 && input == inputCount() - 1)
        return warn(ui, kUnavailable);

    const auto s = static_cast<std::size_t>(selectedSlot);
    form = {};
    form.slot = selectedSlot;
    form.number = std::to_string(input + 1);
    form.label = view ? view->labelPanels[s].caption : labelText("", design::kLabelMaxChars);
    form.processing = view ? view->contactButtons[s].enabled
                           : processingFlags[static_cast<std::size_t>(input)] != 0;
    return false;
}

void TProgDunClass::applyLabel(const LabelForm& form) {
    if (inputOfSlot(form.slot) < 0) return;
    if (view) {
        view->labelPanels[static_cast<std::size_t>(form.slot)].caption =
            labelText(form.label, design::kLabelMaxChars);
    }
    // Processing follows the slot the dialog was filled for.
    const int kept = selectedSlot;
    selectedSlot = form.slot;
    setInputProcessing(form.processing);
    selectedSlot = kept;
}

}  // namespace dun7
