/*
 * Compares two scheme files given as the only two arguments and prints each difference on its own
 * line; the exit code tells whether any were found.
 */
#include "cli/ctl_command.h"
#include "cli/scheme_diff.h"
#include "cli/scheme_input.h"

namespace dun7::ctl {

int runDiff(Args args, Io io) {
    if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--"))
        return usageError(io, kDiffSynopsis);
    // Both files are read before either result is checked, so a pair of bad files gets both
    // complaints on err.
    const std::optional<SchemeFileContents> a = readSchemeArgument(args[0], io.err);
    const std::optional<SchemeFileContents> b = readSchemeArgument(args[1], io.err);
    if (!a || !b) return kExitBadFile;
    const std::vector<std::string> lines = schemeDifferences(*a, *b);
    for (const std::string& line : lines) io.out << line << '\n';
    return lines.empty() ? kExitDone : kExitFound;
}

}  // namespace dun7::ctl
