#pragma once

#include <Qt>
#include <optional>

namespace dun7 {

// The key code a key-down handler of the window hands to the model's key filter (the codes of
// model/numeric_entry.h: main-keyboard digits 48..57, keypad digits 96..105, Enter 13, ...).
// Keys without a code of their own get 0, which the filter refuses. Nothing for the keys the
// window keeps for itself and never lets a field judge: Tab and Shift+Tab move the focus, Alt
// and the system key lead to the menu and the shortcuts.
std::optional<int> keyDownCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace dun7
