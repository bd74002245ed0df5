/*
 * A recursive-descent JSON reader. Parser walks the text with one byte position and builds a
 * JsonValue tree; each syntax error throws a Failure with the byte offset and message. parseJson
 * catches it and turns the offset into a line and column. Strings are decoded into UTF-8 as they
 * are read, escapes included, while numbers keep their text for JsonValue::integer to convert when
 * asked.
 */
#include "cli/json_reader.h"

#include <charconv>
#include <cstddef>

#include "cli/scheme_words.h"
#include "schemefile/windows1251.h"

namespace dun7::ctl {
namespace {

// The document value is at depth 0 and each container puts its contents one deeper, so a value at
// depth 65 is refused before the recursion goes further.
constexpr int kMaxDepth = 64;

// Thrown by fail and failAt and caught only in parseJson; at is a byte offset into the text.
struct Failure {
    std::size_t at;
    std::string message;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Exactly one value is read; anything after it but blanks is an error.
    JsonValue document() {
        skipBlanks();
        JsonValue value = parseValue(0);
        skipBlanks();
        if (pos_ != text_.size()) fail("после значения лишний текст");
        return value;
    }

private:
    // fail reports the current position; failAt an earlier one, such as a key's opening quote or
    // an escape's backslash, so the error points at where the faulty part began.
    [[noreturn]] void fail(std::string message) const { throw Failure{pos_, std::move(message)}; }
    [[noreturn]] void failAt(std::size_t at, std::string message) const {
        throw Failure{at, std::move(message)};
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // At the end peek gives '\0', so callers can compare without a bounds check; a NUL byte in the
    // text reads the same, which is why parseValue asks atEnd to choose its message.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Only the four JSON whitespace characters count as blanks.
    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++pos_;
    }

    void expect(char c, const char* message) {
        if (peek() != c || atEnd()) fail(message);
        ++pos_;
    }

    // substr stops at the end of the text, so a cut-off word such as "tru" compares unequal and
    // fails instead of reading past it.
    void literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) fail("неизвестное слово");
        pos_ += word.size();
    }

    JsonValue parseValue(int depth) {
        if (depth > kMaxDepth) fail("вложенность глубже 64 уровней");
        JsonValue value;
        switch (peek()) {
            case '{':
                value.kind = JsonValue::Kind::Object;
                parseObject(value, depth);
                break;
            case '[':
                value.kind = JsonValue::Kind::Array;
                parseArray(value, depth);
                break;
            case '"':
                value.kind = JsonValue::Kind::String;
                value.text = parseString();
                break;
            case 't':
                literal("true");
                value.kind = JsonValue::Kind::Bool;
                value.flag = true;
                break;
            case 'f':
                literal("false");
                value.kind = JsonValue::Kind::Bool;
                // false keeps flag at its default.
                break;
            case 'n':
                // null keeps the default kind, Null.
                literal("null");
                break;
            default:
                if (peek() == '-' || isDigit(peek())) {
                    value.kind = JsonValue::Kind::Number;
                    value.text = parseNumber();
                } else if (atEnd()) {
                    fail("текст кончился, а ожидалось значение");
                } else {
                    fail("ожидалось значение");
                }
        }
        return value;
    }

    void parseObject(JsonValue& object, int depth) {
        ++pos_;
        skipBlanks();
        if (peek() == '}' && !atEnd()) {
            ++pos_;
            return;
        }
        while (true) {
            skipBlanks();
            const std::size_t keyAt = pos_;
            // The error points at the repeated key's opening quote; duplicates are found by
            // scanning the names so far, so an object of n members costs about n²/2 comparisons.
            if (peek() != '"' || atEnd()) fail("ожидалось имя члена в кавычках");
            std::string key = parseString();
            for (const std::string& seen : object.keys)
                if (seen == key)
                    failAt(keyAt, "имя \"" + printable(key) + "\" уже было в этом объекте");
            skipBlanks();
            expect(':', "ожидалось двоеточие");
            skipBlanks();
            // Name and value are pushed in step, so keys[k] stays beside items[k], as member
            // relies on.
            object.keys.push_back(std::move(key));
            object.items.push_back(parseValue(depth + 1));
            skipBlanks();
            // A comma followed by } loops back to the name check and fails there, so a trailing
            // comma is refused.
            if (peek() == ',' && !atEnd()) {
                ++pos_;
                continue;
            }
            expect('}', "ожидалась запятая или }");
            return;
        }
    }

    void parseArray(JsonValue& array, int depth) {
        ++pos_;
        skipBlanks();
        if (peek() == ']' && !atEnd()) {
            ++pos_;
            return;
        }
        while (true) {
            skipBlanks();
            // After a comma, a ] reaches parseValue and fails as a missing value, so arrays refuse
            // a trailing comma too.
            array.items.push_back(parseValue(depth + 1));
            skipBlanks();
            if (peek() == ',' && !atEnd()) {
                ++pos_;
                continue;
            }
            expect(']', "ожидалась запятая или ]");
            return;
        }
    }

    // Follows the JSON number grammar: a leading zero stands alone, so for the text "012" only "0"
    // is read and document then fails on the extra "12"; a leading + never reaches here.
    std::string parseNumber() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) ++pos_;
        } else {
            // Only reachable after a minus, since parseValue enters here only on a minus or a
            // digit.
            fail("после минуса ожидалась цифра");
        }
        if (peek() == '.') {
            ++pos_;
            if (!isDigit(peek())) fail("после точки ожидалась цифра");
            while (isDigit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!isDigit(peek())) fail("в показателе степени ожидалась цифра");
            while (isDigit(peek())) ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    unsigned hexDigit() {
        const char c = peek();
        unsigned value = 0;
        if (c >= '0' && c <= '9') {
            value = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value = static_cast<unsigned>(c - 'A' + 10);
        } else {
            fail("в \\u ожидались четыре шестнадцатеричные цифры");
        }
        ++pos_;
        return value;
    }

    char32_t hexQuad() {
        char32_t value = 0;
        // The four digits build the value most significant first: "00e9" gives 0xE9.
        for (int k = 0; k < 4; ++k) value = (value << 4) | hexDigit();
        return value;
    }

    // After the backslash of "\u".
    char32_t unicodeEscape(std::size_t escapeAt) {
        const char32_t first = hexQuad();
        if (first >= 0xDC00 && first <= 0xDFFF)
            failAt(escapeAt, "вторая половина суррогатной пары без первой");
        if (first < 0xD800 || first > 0xDBFF) return first;
        if (text_.substr(pos_, 2) != "\\u")
            failAt(escapeAt, "суррогатная пара без второй половины");
        pos_ += 2;
        const char32_t second = hexQuad();
        if (second < 0xDC00 || second > 0xDFFF)
            failAt(escapeAt, "суррогатная пара без второй половины");
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // One UTF-8 character of the text, checked: no overlong form, no surrogate, nothing past
    // U+10FFFF.
    void copyUtf8(std::string& out) {
        // A length of 0 marks a malformed sequence; a good one is copied as its bytes, unchanged.
        const std::size_t length = wellFormedUtf8Length(text_, pos_);
        if (length == 0) fail("неверная последовательность UTF-8");
        out.append(text_.substr(pos_, length));
        pos_ += length;
    }

    std::string parseString() {
        ++pos_;
        std::string out;
        while (true) {
            if (atEnd()) fail("строка не закрыта");
            const char c = peek();
            if (c == '"') {
                ++pos_;
                return out;
            }
            // Raw bytes below 0x20, tab and newline included, must be escaped inside a JSON
            // string.
            if (static_cast<unsigned char>(c) < 0x20) fail("управляющий знак в строке без \\");
            // A byte of 0x80 or more starts a multibyte character, checked as a whole; lower bytes
            // are ASCII and copied one at a time.
            if (static_cast<unsigned char>(c) >= 0x80) {
                copyUtf8(out);
                continue;
            }
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            const std::size_t escapeAt = pos_;
            ++pos_;
            // A backslash at the very end of the text gives '\0' here, which falls to the default
            // case and fails as an unknown escape.
            const char e = peek();
            ++pos_;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    appendUtf8(out, unicodeEscape(escapeAt));
                    break;
                default:
                    failAt(escapeAt, "неизвестная escape-последовательность");
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

// from_chars must use up the whole text, so "1.5", "1e3" and numbers beyond the int64 range give
// nothing, while "-0" gives 0.
std::optional<std::int64_t> JsonValue::integer() const {
    if (kind != Kind::Number) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The first name that matches wins; values that parseJson built have no duplicate names.
const JsonValue* JsonValue::member(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k] == key) return &items[k];
    return nullptr;
}

std::variant<JsonValue, JsonSyntaxError> parseJson(std::string_view text) {
    try {
        return Parser(text).document();
    } catch (const Failure& failure) {
        JsonSyntaxError error;
        error.message = failure.message;
        for (std::size_t k = 0; k < failure.at && k < text.size(); ++k) {
            if (text[k] == '\n') {
                ++error.line;
                error.column = 1;
            } else if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
                ++error.column;
            }
        }
        return error;
    }
}

std::string describe(const JsonSyntaxError& error) {
    return "JSON, строка " + std::to_string(error.line) + ", столбец " +
           std::to_string(error.column) + ": " + error.message;
}

}  // namespace dun7::ctl
