/*
 * Converts scheme files to their JSON form and back. Export reads one scheme file and writes its
 * JSON to out, together with the repairs loading would make. Import reads a size-bounded JSON
 * file, turns it into a scheme and writes the encoded bytes over the file named after -o. Each
 * failure is reported on err with its path and ends with the bad-file exit code.
 */
#include <string>
#include <variant>
#include <vector>

#include "cli/ctl_command.h"
#include "cli/scheme_input.h"
#include "cli/scheme_json.h"
#include "cli/scheme_words.h"
#include "platform/files/durable_file.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_value_file.h"
#include "schemefile/utf8_path.h"

namespace dun7::ctl {
namespace {

// An export is some tens of kilobytes; anything far larger is no export, and reading it whole
// would only cost memory.
constexpr std::size_t kMaxJsonSize = 1 << 20;

std::optional<std::string> readJsonArgument(const std::string& path, std::ostream& err) {
    // Reading at most one byte past the limit is what tells an oversize file from one exactly at
    // the limit: a larger file comes back with kMaxJsonSize + 1 bytes and is refused below.
    const FileStart file = readFileStart(pathFromUtf8(path), kMaxJsonSize + 1);
    if (!file.outcome) {
        err << "dun7ctl: " << printable(path) << ": " << scheme_file_text::kCannotOpen << ": "
            << file.outcome.reason << '\n';
        return std::nullopt;
    }
    if (file.bytes.size() > kMaxJsonSize) {
        err << "dun7ctl: " << printable(path) << ": больше 1 МиБ, это не выгрузка схемы\n";
        return std::nullopt;
    }
    return std::string(file.bytes.begin(), file.bytes.end());
}

}  // namespace

int runExport(Args args, Io io) {
    const std::string* path = nullptr;
    for (const std::string& arg : args) {
        if (arg == "--json") continue;  // the only form there is; accepted for symmetry with show
        // Any other option, or a second path, is a usage error.
        if (arg.starts_with("--") || path) return usageError(io, kExportSynopsis);
        path = &arg;
    }
    if (!path) return usageError(io, kExportSynopsis);
    const std::optional<SchemeFileContents> file = readSchemeArgument(*path, io.err);
    if (!file) return kExitBadFile;
    writeSchemeJson(*file, repairsOnLoad(*file), SchemeJsonForm::Export, io.out);
    return kExitDone;
}

int runImport(Args args, Io io) {
    const std::string* input = nullptr;
    const std::string* output = nullptr;
    for (std::size_t k = 0; k < args.size(); ++k) {
        // -o takes the next argument as the output; a second -o, or -o as the last argument, falls
        // to the next branch and is a usage error, as is any other dash argument or a second
        // input.
        if (args[k] == "-o" && k + 1 < args.size() && !output) {
            output = &args[++k];
        } else if (args[k].starts_with("-") || input) {
            return usageError(io, kImportSynopsis);
        } else {
            input = &args[k];
        }
    }
    if (!input || !output) return usageError(io, kImportSynopsis);

    const std::optional<std::string> json = readJsonArgument(*input, io.err);
    if (!json) return kExitBadFile;
    const std::variant<SchemeFileContents, std::string> imported = importSchemeJson(*json);
    if (const auto* complaint = std::get_if<std::string>(&imported)) {
        io.err << "dun7ctl: " << printable(*input) << ": " << *complaint << '\n';
        return kExitBadFile;
    }
    const std::vector<std::uint8_t> bytes =
        encodeSchemeFile(std::get<SchemeFileContents>(imported));
    if (const FileOutcome written = replaceFileContents(pathFromUtf8(*output), bytes); !written) {
        io.err << "dun7ctl: " << printable(*output) << ": " << scheme_file_text::kCannotCreate
               << ": " << written.reason << '\n';
        return kExitBadFile;
    }
    return kExitDone;
}

}  // namespace dun7::ctl
