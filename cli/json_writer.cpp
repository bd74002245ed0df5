/*
 * Writes JSON text through JsonWriter, which keeps a count of elements for each open container to
 * place commas and indentation. A flag set by key lets the following value stay on the key's line
 * without a separator. jsonString gives the escaped literal for both names and string values.
 */
#include "cli/json_writer.h"

namespace dun7::ctl {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char kDigits[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kDigits[(c >> 4) & 0x0F];
                    out += kDigits[c & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::indent() {
    out_ << '\n' << std::string(2 * counts_.size(), ' ');
}

void JsonWriter::beginElement() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty()) return;
    // The first element of a container takes no comma; each starts on a new line, indented two
    // blanks per open container.
    if (counts_.back()++ > 0) out_ << ',';
    indent();
}

void JsonWriter::open(char bracket) {
    beginElement();
    out_ << bracket;
    counts_.push_back(0);
}

void JsonWriter::close(char bracket) {
    // An empty container closes right after its opening bracket, as {} or []; closing the
    // outermost one ends the output with a newline.
    const bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (!empty) indent();
    out_ << bracket;
    if (counts_.empty()) out_ << '\n';
}

void JsonWriter::key(std::string_view name) {
    beginElement();
    out_ << jsonString(name) << ": ";
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beginElement();
    out_ << jsonString(text);
}

void JsonWriter::value(std::int64_t number) {
    beginElement();
    out_ << number;
}

void JsonWriter::value(bool flag) {
    beginElement();
    out_ << (flag ? "true" : "false");
}

}  // namespace dun7::ctl
