#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ctl_command.h"
#include "schemefile/scheme_file_layout.h"
#include "temp_dir.h"

namespace dun7::test {

using Bytes = std::vector<std::uint8_t>;

// A scheme file of the variant with blank labels and an empty image.
inline SchemeFileContents schemeFile(int part1, int part2, std::uint8_t deviceByte = 0) {
    SchemeFileContents file;
    file.codePart1 = part1;
    file.codePart2 = part2;
    file.deviceByte = deviceByte;
    file.image[kDeviceByteOffset] = deviceByte;
    file.labels = SchemeLabels::blank(file.inputCount());
    return file;
}

inline void putBytes(SchemeFileContents& file, std::size_t at, const Bytes& bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k) file.image[at + k] = bytes[k];
}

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
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace dun7::test
