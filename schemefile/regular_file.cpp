/*
 * Classifies a path with std::filesystem::status, which follows symbolic links; a lookup error is
 * reported as Missing instead of thrown.
 */
#include "schemefile/regular_file.h"

#include <system_error>

namespace dun7 {

FileKind regularFileKind(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return FileKind::Missing;
    if (std::filesystem::is_regular_file(status)) return FileKind::Regular;
    if (std::filesystem::is_directory(status)) return FileKind::Folder;
    return FileKind::Special;
}

}  // namespace dun7
