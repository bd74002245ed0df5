#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Numeric entry fields: what the key filter and the field validation of the model understand.
// Key codes are the Windows virtual-key codes the key-down handlers pass on; a window on another
// toolkit maps its keys to these before it asks the filter.

namespace dun7 {

namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kCtrl = 17;
inline constexpr int kCapsLock = 20;
inline constexpr int kLeft = 37;
inline constexpr int kRight = 39;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;  // '0'..'9': 48..57
inline constexpr int kDigit9 = 57;
inline constexpr int kNumPad0 = 96;  // numeric pad digits: 96..105
inline constexpr int kNumPad9 = 105;
inline constexpr int kNumLock = 144;
}  // namespace key

// What filterKey answers.
inline constexpr int kKeyAccepted = 0;
inline constexpr int kKeyEnter = 13;  // Enter in a filled field: the window moves the focus on
inline constexpr int kKeyRefused = 1;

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
