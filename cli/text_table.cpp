/*
 * Prints TextTable rows with each column padded to its widest cell.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "cli/scheme_words.h"

namespace dun7::ctl {

void TextTable::print(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
        // Rows may differ in length; widths grow to the longest row, and shorter rows simply end
        // early.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], textWidth(row[c]));
    }
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            line += row[c];
            line.append(widths[c] - textWidth(row[c]), ' ');
        }
        // Trims trailing blanks; for an all-blank line find_last_not_of gives npos, npos + 1 wraps
        // to 0, and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

}  // namespace dun7::ctl
