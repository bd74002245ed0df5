#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "schemefile/scheme_file_layout.h"

namespace dun7 {

enum class SchemeReadStatus {
    Ok,
    CannotOpen,     // no such file, no permission, a FIFO, socket or device, ...
    Folder,         // a folder was named instead of a file
    NotSchemeFile,  // too short for its variant code, or a code that is no variant
};

struct SchemeReadResult {
    SchemeReadStatus status = SchemeReadStatus::CannotOpen;
    std::optional<SchemeFileContents> contents;  // set when status is Ok
    // Why the file could not be opened (CannotOpen, Folder), in the operator's words; it
    // follows "Файл не удается открыть".
    std::string reason = {};
};

// Reads and decodes a scheme file. Only a regular file is opened: a FIFO or a terminal would
// block the program until someone writes to it. Reads no more than the largest layout:
// whatever follows it is ignored, so choosing a huge file by mistake costs nothing.
[[nodiscard]] SchemeReadResult readSchemeFile(const std::filesystem::path& path);

}  // namespace dun7
