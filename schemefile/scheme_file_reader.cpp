#include "schemefile/scheme_file_reader.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "schemefile/regular_file.h"

namespace dun7 {

SchemeReadResult readSchemeFile(const std::filesystem::path& path) {
    switch (regularFileKind(path)) {
        case FileKind::Regular:
            break;
        case FileKind::Folder:
            return {SchemeReadStatus::Folder, {}};
        case FileKind::Missing:
        case FileKind::Special:
            return {SchemeReadStatus::CannotOpen, {}};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return {SchemeReadStatus::CannotOpen, {}};

    std::vector<std::uint8_t> bytes(scheme_file::kMaxSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return {SchemeReadStatus::CannotOpen, {}};
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    std::optional<SchemeFileContents> contents = decodeSchemeFile(bytes);
    if (!contents) return {SchemeReadStatus::NotSchemeFile, {}};
    return {SchemeReadStatus::Ok, std::move(contents)};
}

}  // namespace dun7
