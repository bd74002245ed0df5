/*
 * Judges what the operator types into numeric fields. The key filter passes editing and cursor
 * keys and refuses the rest. The variant code readers check each part's text and take accepted
 * values. Every refusal goes through showInputError, which ends by writing 00, so a refused field
 * reads 00 afterwards.
 */
#include "editor/numeric_field_entry.h"

#include <optional>

#include "model/grid_geometry.h"
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kResetText = "00";

// Enter is left to the caller, because it passes only in a filled field.
bool isKeyAlwaysAccepted(EntryKey key) {
    switch (key) {
        case EntryKey::Digit:
        case EntryKey::KeypadDigit:
        case EntryKey::Backspace:
        case EntryKey::Shift:
        case EntryKey::Ctrl:
        case EntryKey::CapsLock:
        case EntryKey::Left:
        case EntryKey::Right:
        case EntryKey::Delete:
        case EntryKey::NumLock:
            return true;
        case EntryKey::Enter:
        case EntryKey::Other:
            return false;
    }
    // Reached only for a key value that none of the cases names.
    return false;
}

bool accepted(Ui& ui, EntryField& field, bool valid) {
    if (!valid) showInputError(ui, field);
    return valid;
}

}  // namespace

void showInputError(Ui& ui, EntryField& field) {
    field.setBackground(colour::kRed);
    ui.beep();
    ui.show({refusalText(Refusal::InputError), "", MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
    field.setBackground(colour::kWhite);
    field.setText(kResetText);
}

KeyVerdict filterEntryKey(Ui& ui, EntryField& field, EntryKey key) {
    if (isKeyAlwaysAccepted(key)) return KeyVerdict::Accepted;
    if (key == EntryKey::Enter && !field.text().empty()) return KeyVerdict::Enter;
    showInputError(ui, field);
    return KeyVerdict::Refused;
}

bool acceptsCodePart1(Ui& ui, EntryField& field) {
    const std::optional<int> value = decimalValue(field.text());
    return accepted(ui, field, value && (*value == 6 || *value == 12 || *value == 24));
}

bool acceptsCodePart2(Ui& ui, EntryField& field, int part1) {
    // With part1 0 any text passes, even one that is not a number, and readVariantCodeFields then
    // leaves part2 as it was.
    if (part1 == 0) return true;
    const std::optional<int> value = decimalValue(field.text());
    return accepted(ui, field, value && isValidVariant(part1, *value));
}

bool readVariantCodeFields(Ui& ui, EntryField* part1, EntryField* part2, VariantCode& code) {
    bool failed = false;
    if (part1) {
        if (acceptsCodePart1(ui, *part1)) {
            code.part1 = *decimalValue(part1->text());
        } else {
            failed = true;
        }
    }
    if (part2) {
        // code.part1 is read after the first field was handled, so a refused first part leaves the
        // old part1 to judge the second against.
        if (!acceptsCodePart2(ui, *part2, code.part1)) {
            failed = true;
        } else if (const std::optional<int> value = decimalValue(part2->text())) {
            // Without a first part the second is taken as typed, if it is a number at all.
            code.part2 = *value;
        }
    }
    return failed;
}

}  // namespace dun7
