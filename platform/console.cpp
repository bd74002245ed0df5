/*
 * Answers whether standard error is a terminal, through the platform's isatty on descriptor 2.
 */
#include "platform/console.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dun7 {

bool standardErrorIsTerminal() {
#if defined(_WIN32)
    return _isatty(2) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace dun7
