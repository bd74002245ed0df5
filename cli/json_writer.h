#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dun7::ctl {

// The text of a JSON string literal, quotes included: quote, backslash and the control
// characters escaped; everything else (UTF-8 included) as it is.
std::string jsonString(std::string_view utf8);

// Writes one JSON value with two-blank indentation. Inside an object every value follows a
// key(); the caller keeps the nesting balanced.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(bool flag);

    template <class T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

private:
    void open(char bracket);
    void close(char bracket);
    // Separator and indentation before an element of the current container.
    void beginElement();
    void indent();

    std::ostream& out_;
    std::vector<int> counts_;  // elements written so far, per open container
    bool afterKey_ = false;
};

}  // namespace dun7::ctl
