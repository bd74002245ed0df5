/*
 * Helpers for testing the command-line commands inside the test process: writeScheme encodes a
 * scheme into a file in a temporary folder and returns its path, runCtl calls a command with
 * string streams in place of stdout and stderr and returns the exit code with both texts, and
 * linesOf splits captured output into lines.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ctl_command.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "temp_dir.h"

namespace dun7::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string writeScheme(const TempDir& dir, const std::string& name,
                               const SchemeFileContents& file) {
    const std::filesystem::path path = dir / name;
    writeBytes(path, encodeSchemeFile(file));
    return path.string();
}

struct CtlRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline CtlRun runCtl(int (*command)(ctl::Args, ctl::Io), const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = command(args, ctl::Io{out, err});
    return {code, out.str(), err.str()};
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so text ending in one gives no trailing empty line: "a\nb\n"
    // yields two lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace dun7::test
