/*
 * Reads a scheme file named on the command line and returns its contents, or prints one message to
 * err and returns nullopt.
 */
#include "cli/scheme_input.h"
#include "cli/scheme_words.h"

#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_file_reader.h"
#include "schemefile/utf8_path.h"

namespace dun7::ctl {

std::optional<SchemeFileContents> readSchemeArgument(const std::string& path, std::ostream& err) {
    SchemeReadResult read = readSchemeFile(pathFromUtf8(path));
    switch (read.status) {
        case SchemeReadStatus::Ok:
            return std::move(read.contents);
        case SchemeReadStatus::CannotOpen:
            // Only the CannotOpen message adds read.reason after the fixed text.
            err << "dun7ctl: " << printable(path) << ": " << scheme_file_text::kCannotOpen << ": "
                << read.reason << '\n';
            break;
        case SchemeReadStatus::Folder:
            err << "dun7ctl: " << printable(path) << ": это папка, а не файл схемы\n";
            break;
        case SchemeReadStatus::NotSchemeFile:
            err << "dun7ctl: " << printable(path) << ": " << scheme_file_text::kNotSchemeFile
                << '\n';
            break;
    }
    // Every status other than Ok reaches here, so the caller sees nullopt and must treat the
    // message as already printed.
    return std::nullopt;
}

}  // namespace dun7::ctl
