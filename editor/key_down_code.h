#pragma once

#include <Qt>
#include <optional>

#include "model/numeric_entry.h"

namespace dun7 {

// The key a key-down handler of the window hands to the model's key filter. Nothing for the
// keys the window keeps for itself and never lets a field judge: Tab and Shift+Tab move the
// focus, Alt and the system key lead to the menu and the shortcuts.
std::optional<EntryKey> entryKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace dun7
