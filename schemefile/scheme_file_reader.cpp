/*
 * Reads at most the largest layout's worth of bytes from the start of the file. A failed open is
 * mapped to Folder or CannotOpen, with the system's reason kept. The bytes are then decoded;
 * decoding can still refuse a file that opened.
 */
#include "schemefile/scheme_file_reader.h"

#include "platform/files/durable_file.h"

namespace dun7 {

SchemeReadResult readSchemeFile(const std::filesystem::path& path) {
    FileStart file = readFileStart(path, scheme_file::kMaxSize);
    if (!file.outcome) {
        const SchemeReadStatus status = file.outcome.fault == FileFault::Folder
                                            ? SchemeReadStatus::Folder
                                            : SchemeReadStatus::CannotOpen;
        return {status, {}, std::move(file.outcome.reason)};
    }
    std::optional<SchemeFileContents> contents = decodeSchemeFile(file.bytes);
    // A decode refusal carries no reason: the bytes were read.
    if (!contents) return {SchemeReadStatus::NotSchemeFile, {}};
    return {SchemeReadStatus::Ok, std::move(contents)};
}

}  // namespace dun7
