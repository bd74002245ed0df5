/*
 * Formats bytes as upper-case two-digit hexadecimal pairs, separated by single blanks, with none
 * leading or trailing.
 */
#include "link/hex_bytes.h"

namespace dun7 {

std::string hexBytes(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace dun7
