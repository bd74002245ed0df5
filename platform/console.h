#pragma once

namespace dun7 {

// Whether the program's standard error goes to a terminal (and not into a file or a pipe),
// where a long command may show its progress.
bool standardErrorIsTerminal();

}  // namespace dun7
