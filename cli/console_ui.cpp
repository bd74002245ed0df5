#include "cli/console_ui.h"

#include <algorithm>
#include <utility>

namespace dun7::ctl {

MsgAnswer ConsoleUi::show(const MessageBox& box) {
    if (const auto answered = answers_.find(box.text); answered != answers_.end())
        return answered->second;
    if (held_) {
        held_->push_back(box);
        return box.defaultAnswer;
    }
    if (beforeMessage_) beforeMessage_();
    if (!box.caption.empty()) err_ << box.caption << ": ";
    err_ << box.text << '\n';
    err_.flush();
    std::string line = box.text;
    std::ranges::replace(line, '\n', ' ');
    if (!printed_.empty()) printed_ += "; ";
    printed_ += line;
    return box.defaultAnswer;
}

std::string ConsoleUi::takeMessages() {
    return std::exchange(printed_, {});
}

}  // namespace dun7::ctl
