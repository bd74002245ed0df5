#include "schemefile/save_file_name.h"

#include <string_view>

namespace dun7 {

std::optional<std::string> schemeSaveName(const std::string& chosen) {
    // Both separators: the program's file names may come from either kind of system.
    const std::size_t lastSeparator = chosen.find_last_of("/\\");
    const std::size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    const std::size_t dot = chosen.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return chosen + kSchemeFileExtension;
    if (std::string_view(chosen).substr(dot) == kSchemeFileExtension) return chosen;
    return std::nullopt;
}

}  // namespace dun7
