#include "editor/key_down_code.h"

#include "model/numeric_entry.h"

namespace dun7 {

namespace {

struct KeyCode {
    int qtKey;
    int code;
};

// Qt's codes for punctuation coincide with accepted codes ('%' is 37 like Left, '.' is 46 like
// Delete), so every key is translated by name, never passed on as its number.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, key::kBackspace},
    {Qt::Key_Return, key::kEnter},
    {Qt::Key_Enter, key::kEnter},
    {Qt::Key_Shift, key::kShift},
    {Qt::Key_Control, key::kCtrl},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, key::kCapsLock},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, key::kLeft},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, key::kDelete},
    {Qt::Key_NumLock, key::kNumLock},
    {Qt::Key_ScrollLock, 145},
};

constexpr int kLetterA = 65;
constexpr int kF1 = 112;

}  // namespace

std::optional<int> keyDownCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return std::nullopt;
        default:
            break;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return (modifiers & Qt::KeypadModifier) ? key::kNumPad0 + digit : key::kDigit0 + digit;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kLetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kF1 + (qtKey - Qt::Key_F1);
    for (const KeyCode& named : kNamedKeys) {
        if (named.qtKey == qtKey) return named.code;
    }
    return 0;
}

}  // namespace dun7
