#include "editor/key_down_code.h"

namespace dun7 {

namespace {

struct NamedKey {
    int qtKey;
    EntryKey key;
};

// Qt's codes for punctuation coincide with codes of editing keys ('%' is 37 like Left, '.' is
// 46 like Delete), so every key is recognised by name, never by its number.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Backspace, EntryKey::Backspace}, {Qt::Key_Return, EntryKey::Enter},
    {Qt::Key_Enter, EntryKey::Enter},         {Qt::Key_Shift, EntryKey::Shift},
    {Qt::Key_Control, EntryKey::Ctrl},        {Qt::Key_CapsLock, EntryKey::CapsLock},
    {Qt::Key_Left, EntryKey::Left},           {Qt::Key_Right, EntryKey::Right},
    {Qt::Key_Delete, EntryKey::Delete},       {Qt::Key_NumLock, EntryKey::NumLock},
};

}  // namespace

std::optional<EntryKey> entryKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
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
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? EntryKey::KeypadDigit : EntryKey::Digit;
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == qtKey) return named.key;
    }
    return EntryKey::Other;
}

}  // namespace dun7
