#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dun7 {

// One text label as the scheme file stores it: ten Windows-1251 bytes. A shorter text is ended
// by one zero byte and padded with blanks; a text of ten characters fills the entry.
inline constexpr std::size_t kLabelEntrySize = 10;
using LabelEntry = std::array<std::uint8_t, kLabelEntrySize>;

// Takes the first ten characters of a UTF-8 label; characters beyond are cut off.
LabelEntry encodeLabel(std::string_view utf8);

// The bytes up to the first zero byte, or all ten, as UTF-8.
std::string decodeLabel(std::span<const std::uint8_t, kLabelEntrySize> entry);

}  // namespace dun7
