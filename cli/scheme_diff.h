#pragma once

#include <string>
#include <vector>

#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// The differences of two scheme files in the programmer's words, one line per field, e.g.
// "Вход 7: задержка 2 с -> 5 с"; empty when they mean the same. Files of different variants
// give the one line that says so. Compared is what the device and the grid make of the files:
// bytes nobody reads (fill, processing bits above the inputs, the records of a free block,
// labels of outputs the variant does not have) are not.
std::vector<std::string> schemeDifferences(const SchemeFileContents& a,
                                           const SchemeFileContents& b);

}  // namespace dun7::ctl
