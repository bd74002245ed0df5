/*
 * Converts label entries between UTF-8 text and ten Windows-1251 bytes, and pulls out non-blank
 * padding so that encodeLabel can write it back.
 */
#include "schemefile/label_entry.h"

#include <algorithm>

#include "schemefile/windows1251.h"

namespace dun7 {

LabelEntry encodeLabel(std::string_view utf8, std::span<const std::uint8_t> padding) {
    LabelEntry entry;
    entry.fill(' ');
    Utf8Reader reader(utf8);
    std::size_t length = 0;
    while (length < kLabelEntrySize && !reader.atEnd())
        entry[length++] = unicodeToWindows1251(reader.next());
    // A ten-character text gets no zero byte. A seven-character text puts the zero at index 7 and
    // leaves room for two padding bytes.
    if (length < kLabelEntrySize) {
        entry[length] = 0;
        const std::size_t room = kLabelEntrySize - length - 1;
        // Padding of any other size is ignored, and the blanks stay.
        if (padding.size() == room) std::copy(padding.begin(), padding.end(), &entry[length + 1]);
    }
    return entry;
}

std::string decodeLabel(std::span<const std::uint8_t, kLabelEntrySize> entry) {
    const auto end = std::find(entry.begin(), entry.end(), std::uint8_t{0});
    return windows1251ToUtf8({entry.begin(), end});
}

std::vector<std::uint8_t> labelPadding(std::span<const std::uint8_t, kLabelEntrySize> entry) {
    const auto end = std::find(entry.begin(), entry.end(), std::uint8_t{0});
    // A full entry has no zero, hence no padding.
    if (end == entry.end()) return {};
    const std::vector<std::uint8_t> padding(end + 1, entry.end());
    const bool blanks =
        std::all_of(padding.begin(), padding.end(), [](std::uint8_t b) { return b == ' '; });
    return blanks ? std::vector<std::uint8_t>{} : padding;
}

}  // namespace dun7
