#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// Reads a scheme file named on the command line (UTF-8). A file that cannot be read or is no
// scheme file is reported on err with the programmer's own message and gives nothing.
std::optional<SchemeFileContents> readSchemeArgument(const std::string& path, std::ostream& err);

}  // namespace dun7::ctl
