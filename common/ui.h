#pragma once

#include <string>

namespace dun7 {

// Buttons of a message box; a box shows one of the fixed sets below.
enum class MsgButtons { Ok, YesNo, YesNoCancel, RetryCancel, OkCancel };

enum class MsgIcon { None, Information, Warning, Error, Question };

enum class MsgAnswer { Ok, Yes, No, Cancel, Retry };

struct MessageBox {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; empty for a plain box (the application's title)
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    // UTF-8; what the operator may open under the box (the system's reason and what to do about
    // it), leaving the box's own text as it is. Empty for most boxes.
    std::string details = {};
};

// What the core needs of the operator's screen: a task-modal message box and the system beep.
// The desktop program implements it with Qt message boxes, tests with a scripted recorder.
class Ui {
public:
    virtual ~Ui() = default;
    virtual MsgAnswer show(const MessageBox& box) = 0;
    virtual void beep() = 0;
};

}  // namespace dun7
