#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dun7 {

// One text label as the scheme file stores it: ten Windows-1251 bytes. A shorter text is ended
// by one zero byte and padded with blanks; a text of ten characters fills the entry.
inline constexpr std::size_t kLabelEntrySize = 10;
using LabelEntry = std::array<std::uint8_t, kLabelEntrySize>;

// Takes the first ten characters of a UTF-8 label; characters beyond are cut off. After the zero
// that ends a shorter text come the padding bytes when given (exactly as many as there is room
// for), blanks otherwise.
LabelEntry encodeLabel(std::string_view utf8, std::span<const std::uint8_t> padding = {});

// The bytes up to the first zero byte, or all ten, as UTF-8.
std::string decodeLabel(std::span<const std::uint8_t, kLabelEntrySize> entry);

// The bytes after the zero that ends a short text, when they are not all blanks; empty
// otherwise. The programmer writes blanks there and never reads them, but a file written by
// anything else may hold other bytes, and a file rebuilt from its decoded form must keep them.
std::vector<std::uint8_t> labelPadding(std::span<const std::uint8_t, kLabelEntrySize> entry);

}  // namespace dun7
