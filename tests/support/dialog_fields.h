#pragma once

#include <cstddef>
#include <string>

#include "model/numeric_entry.h"

namespace dun7::test {

// What the window hands an editing operation for a dialog's number field: the dialog puts "00"
// into an empty field, and a text that is no number passes -1.
inline int fieldNumber(const std::string& text) {
    if (text.empty()) return 0;
    return decimalValue(text, 2).value_or(-1);
}

inline std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace dun7::test
