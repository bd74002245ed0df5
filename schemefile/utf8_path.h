#pragma once

#include <filesystem>
#include <string>

namespace dun7 {

// File names travel through the program as UTF-8 text; these convert at the file system's door
// so that Cyrillic names survive on systems whose narrow encoding is not UTF-8.
inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace dun7
