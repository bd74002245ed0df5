#include "schemefile/label_entry.h"

#include <algorithm>

#include "schemefile/windows1251.h"

namespace dun7 {

LabelEntry encodeLabel(std::string_view utf8) {
    LabelEntry entry;
    entry.fill(' ');
    Utf8Reader reader(utf8);
    std::size_t length = 0;
    while (length < kLabelEntrySize && !reader.atEnd())
        entry[length++] = unicodeToWindows1251(reader.next());
    if (length < kLabelEntrySize) entry[length] = 0;
    return entry;
}

std::string decodeLabel(std::span<const std::uint8_t, kLabelEntrySize> entry) {
    const auto end = std::find(entry.begin(), entry.end(), std::uint8_t{0});
    return windows1251ToUtf8({entry.begin(), end});
}

}  // namespace dun7
