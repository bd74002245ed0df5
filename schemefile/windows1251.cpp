/*
 * Converts label text between single-byte Windows-1251 and the program's UTF-8. Bytes below 0x80
 * map to themselves both ways. The upper half goes through one 128-entry table, read by index when
 * decoding and searched when encoding. UTF-8 input is checked by wellFormedUtf8Length; Utf8Reader
 * steps through it one character at a time, and appendUtf8 writes each code point back out as
 * UTF-8.
 */
#include "schemefile/windows1251.h"

#include <algorithm>
#include <array>

namespace dun7 {
namespace {

// Produced by Utf8Reader for each malformed byte.
constexpr char32_t kReplacement = 0xFFFD;
// What unicodeToWindows1251 returns for a code point the table lacks.
constexpr std::uint8_t kUnmappable = '?';

// Bytes 0x80..0xFF. 0x98 has no character in the code page; it is carried as U+0098 so that a
// label holding it comes back byte for byte.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

char32_t windows1251ToUnicode(std::uint8_t byte) {
    // Byte 0xC0 reads table entry 0x40.
    return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80];
}

std::uint8_t unicodeToWindows1251(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
    // A linear search over the 128 entries; the index found gives the byte, so entry 0x40 becomes
    // 0x80 + 0x40 = 0xC0.
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), codePoint);
    // The character is lost here: decoding the result gives '?' back, not the original.
    if (found == kUpperHalf.end()) return kUnmappable;
    return static_cast<std::uint8_t>(0x80 + (found - kUpperHalf.begin()));
}

std::string windows1251ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) appendUtf8(out, windows1251ToUnicode(b));
    return out;
}

std::size_t wellFormedUtf8Length(std::string_view text, std::size_t pos, char32_t* codePoint) {
    // Reads bytes relative to `pos`; each call below comes after the bounds check it needs.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    if (pos >= text.size()) return 0;
    const unsigned char lead = at(0);
    std::size_t length = 0;
    char32_t value = 0;
    // The least value each length may carry: C0 80 decodes to 0, which is below 0x80, so it is
    // refused as overlong.
    char32_t smallest = 0;  // overlong forms are malformed
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte or a byte from 0xF8 up cannot start a character.
        return 0;
    }
    // A sequence cut short by the end of the text.
    if (pos + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Each byte after the lead must be a continuation byte.
        if (!isContinuation(at(k))) return 0;
        value = (value << 6) | (at(k) & 0x3F);
    }
    // Surrogates and values past U+10FFFF are refused even when their bytes are shaped correctly.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = value;
    return length;
}

char32_t Utf8Reader::next() {
    char32_t value = 0;
    const std::size_t length = wellFormedUtf8Length(text_, pos_, &value);
    // Moves on by one byte, not by the sequence length: a lone 0xE9 gives one U+FFFD, and the next
    // byte is examined afresh.
    if (length == 0) {
        ++pos_;
        return kReplacement;
    }
    pos_ += length;
    return value;
}

void appendUtf8(std::string& out, char32_t cp) {
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    // The length follows the code point: U+0410 (0x410) is below 0x800, so it is written as 0xC0 |
    // 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace dun7
