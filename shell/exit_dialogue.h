#pragma once

#include <functional>

#include "common/ui.h"

namespace dun7 {

// The two commands the exit questions may start; each runs exactly as from the menu and
// clears the data-changed flag itself only when it gets that far.
struct ExitCommands {
    std::function<void()> save;
    std::function<void()> send;
};

// The changes the questions ask about, as the window's scheme has them: whether there are any
// (asked once, before the first question about them), and dropping them.
struct SchemeChanges {
    std::function<bool()> modified;
    std::function<void()> drop;
};

// The exit command's questions. False when the operator chooses to stay. A "No" to saving or
// sending drops the changes, so the closing questions that follow ask nothing more.
bool askExitQuestions(Ui& ui, const SchemeChanges& changes, const ExitCommands& commands);

// The questions asked while the main window closes, whoever closes it, then the final notice.
// Closing is never refused; a "No" here keeps the changes.
void askClosingQuestions(Ui& ui, const SchemeChanges& changes, const ExitCommands& commands);

}  // namespace dun7
