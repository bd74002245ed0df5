#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dun7::ctl {

// Rows of cells printed in columns as wide as their widest cell (counted in characters, so that
// Cyrillic text lines up), two blanks apart, without trailing blanks.
class TextTable {
public:
    void addRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    void print(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace dun7::ctl
