#pragma once

#include <filesystem>
#include <optional>

#include "schemefile/scheme_file_layout.h"

namespace dun7 {

enum class SchemeReadStatus {
    Ok,
    CannotOpen,     // no such file, no permission, a directory, ...
    NotSchemeFile,  // too short for its variant code, or a code that is no variant
};

struct SchemeReadResult {
    SchemeReadStatus status = SchemeReadStatus::CannotOpen;
    std::optional<SchemeFileContents> contents;  // set when status is Ok
};

// Reads and decodes a scheme file. Reads no more than the largest layout: whatever follows it
// is ignored, so choosing a huge file by mistake costs nothing.
SchemeReadResult readSchemeFile(const std::filesystem::path& path);

}  // namespace dun7
