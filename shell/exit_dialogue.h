#pragma once

#include <cstdint>
#include <functional>

#include "common/ui.h"

namespace dun7 {

// The two commands the exit questions may start; each runs exactly as from the menu and
// clears the data-changed flag itself only when it gets that far.
struct ExitCommands {
    std::function<void()> save;
    std::function<void()> send;
};

// The exit command's questions. False when the operator chooses to stay. A "No" to saving or
// sending drops the changes, so the closing questions that follow ask nothing more.
bool askExitQuestions(Ui& ui, std::int32_t& modified, const ExitCommands& commands);

// The questions asked while the main window closes, whoever closes it, then the final notice.
// Closing is never refused; a "No" here leaves the flag as it is.
void askClosingQuestions(Ui& ui, const std::int32_t& modified, const ExitCommands& commands);

}  // namespace dun7
