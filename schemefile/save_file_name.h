#pragma once

#include <optional>
#include <string>

namespace dun7 {

inline constexpr const char* kSchemeFileExtension = ".dun";

// The name a save writes to, from the name chosen in the save dialog: a name ending in ".dun"
// (exactly, capitals are another extension) as it is, a name without extension with ".dun"
// appended; any other extension is refused (nothing). The extension is what follows the last
// dot of the last path component, dot included.
std::optional<std::string> schemeSaveName(const std::string& chosen);

}  // namespace dun7
