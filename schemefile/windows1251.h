#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dun7 {

// Scheme files keep their text labels as single-byte Windows-1251 text; the program works in
// UTF-8. A character that Windows-1251 cannot hold becomes '?', and so does each malformed
// UTF-8 sequence: the file has room for exactly one byte per character.

// Code point of one Windows-1251 byte.
char32_t windows1251ToUnicode(std::uint8_t byte);

// Windows-1251 byte of a code point, or '?' when the code page has none.
std::uint8_t unicodeToWindows1251(char32_t codePoint);

std::string windows1251ToUtf8(std::span<const std::uint8_t> bytes);

// The length in bytes (1 to 4) of the well-formed UTF-8 character at `pos`, with its code point
// in *codePoint when given; 0 when the bytes there are malformed: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, or a code point past U+10FFFF.
std::size_t wellFormedUtf8Length(std::string_view text, std::size_t pos,
                                 char32_t* codePoint = nullptr);

// Decodes UTF-8 one character at a time; a malformed sequence yields U+FFFD and moves on by one
// byte, so that every byte of the text is consumed.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    char32_t next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace dun7
