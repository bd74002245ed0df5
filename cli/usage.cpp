/*
 * Prints the command's synopsis to stderr and returns the usage exit code.
 */
#include "cli/ctl_command.h"

namespace dun7::ctl {

int usageError(Io io, const char* synopsis) {
    io.err << "использование: dun7ctl " << synopsis << '\n';
    return kExitUsage;
}

}  // namespace dun7::ctl
