#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Numeric entry fields: what the key filter and the field validation of the model understand.

namespace dun7 {

// The keys the key filter of a numeric field tells apart. The window names the key it is asked
// about; any key not named here is Other.
enum class EntryKey {
    Digit,        // 0..9 of the main keyboard
    KeypadDigit,  // 0..9 of the numeric keypad
    Backspace,
    Enter,
    Shift,
    Ctrl,
    CapsLock,
    Left,
    Right,
    Delete,
    NumLock,
    Other,
};

// What the key filter of a numeric field answers.
enum class [[nodiscard]] KeyVerdict{
    Accepted,  // the key goes to the field
    Enter,     // Enter in a filled field: the window moves the focus on
    Refused,   // after the input-error feedback; the key never reaches the field
};

// Kinds of validateField.
enum class FieldKind {
    CodePart1 = 4,   // 6, 12 or 24
    CodePart2 = 5,   // forms a valid variant with the stored first part
    DelayUnits = 6,  // 0..60
    DelayStep = 7,   // 1 or 10 seconds
};

// The value of a numeric field's text: digits only, at most maxDigits of them (the fields hold
// two; a pasted text can be longer). Anything else, the empty text included, is no number.
inline std::optional<int> decimalValue(std::string_view text, std::size_t maxDigits = 9) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace dun7
