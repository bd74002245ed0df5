/*
 * Runs the check command on exactly one scheme file argument: it prints each note that
 * repairsOnLoad returns and exits 3 when there is any, 0 when there is none and 2 when the file
 * cannot be read.
 */
#include "cli/ctl_command.h"
#include "cli/scheme_input.h"
#include "schemefile/scheme_value_file.h"

namespace dun7::ctl {

int runCheck(Args args, Io io) {
    if (args.size() != 1 || args[0].starts_with("--")) return usageError(io, kCheckSynopsis);
    const std::optional<SchemeFileContents> file = readSchemeArgument(args[0], io.err);
    if (!file) return kExitBadFile;
    const std::vector<std::string> repairs = repairsOnLoad(*file);
    for (const std::string& note : repairs) io.out << note << '\n';
    return repairs.empty() ? kExitDone : kExitFound;
}

}  // namespace dun7::ctl
