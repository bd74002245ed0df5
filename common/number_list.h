#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dun7 {

// A typed value quoted back in a complaint, at most `limit` bytes: a list pasted from a
// spreadsheet must not flood the terminal. Cut at a character boundary, the cut marked.
inline std::string cutForEcho(std::string_view text, std::size_t limit = 80) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "…";
}

// A list of numbers as an operator types it for several devices: numbers and ranges separated
// by commas, "1-5,7". Every number lies in low..high; a range runs upwards; no number twice (a
// device asked twice in one run is a typing error, not a wish). Returns the numbers in the
// order given, or the complaint in the operator's words.
inline std::variant<std::vector<int>, std::string> parseNumberList(std::string_view text, int low,
                                                                   int high) {
    const auto number = [&](std::string_view part) -> std::optional<int> {
        int value = 0;
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, value);
        if (part.empty() || error != std::errc() || stop != end) return std::nullopt;
        return value;
    };
    const std::string range = std::to_string(low) + ".." + std::to_string(high);

    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (item.empty()) return "пустой элемент в списке \"" + cutForEcho(text) + "\"";

        const std::size_t dash = item.find('-');
        const std::optional<int> first = number(item.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (!first || !last) return "не число: \"" + cutForEcho(item) + "\"";
        if (*first < low || *first > high || *last < low || *last > high)
            return "\"" + cutForEcho(item) + "\" вне " + range;
        if (*last < *first) return "диапазон \"" + cutForEcho(item) + "\" идёт вниз";
        for (int n = *first; n <= *last; ++n) {
            for (int taken : numbers) {
                if (taken == n) return "номер " + std::to_string(n) + " в списке дважды";
            }
            numbers.push_back(n);
        }
        if (comma == std::string_view::npos) return numbers;
        start = comma + 1;
    }
}

}  // namespace dun7
