#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dun7::ctl {

// One JSON value as read. Numbers keep their text, so that nothing is lost or rounded before the
// reader of a field decides what it accepts; objects keep their members in order.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool flag = false;
    std::string text;               // a string's characters (UTF-8), or a number as written
    std::vector<JsonValue> items;   // an array's elements, or an object's member values
    std::vector<std::string> keys;  // an object's member names, beside their values in items

    // The number when it is written as an integer (no fraction, no exponent) and fits.
    std::optional<std::int64_t> integer() const;
    // The member of that name, or nothing.
    const JsonValue* member(std::string_view key) const;
};

// Where and why the text is no JSON: line and column (in characters) count from 1.
struct JsonSyntaxError {
    int line = 1;
    int column = 1;
    std::string message;
};

// Reads a whole text as one JSON value (RFC 8259, nothing more): strings must be valid UTF-8,
// a member name may occur once per object, and nesting deeper than 64 levels is refused rather
// than risked on the stack. Blanks may surround the value; anything else after it is an error.
std::variant<JsonValue, JsonSyntaxError> parseJson(std::string_view text);

// "JSON, строка 3, столбец 7: ..." for the operator.
std::string describe(const JsonSyntaxError& error);

}  // namespace dun7::ctl
