/*
 * Prints the model's message boxes on a terminal. show answers preset questions silently, sends
 * boxes into a held list while one is set, and otherwise prints them and adds their text to a
 * record that takeMessages drains. beginStep and endStep hold a step's boxes and then replay them
 * through show, except the last warning or error of an ended step, which goes through showEnding.
 */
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
    remember(box.text);
    return box.defaultAnswer;
}

std::string ConsoleUi::takeMessages() {
    // exchange empties the record, so each call returns only what was printed since the previous
    // call.
    return std::exchange(printed_, {});
}

void ConsoleUi::remember(std::string text) {
    // Newlines become spaces so that each message stays one segment of the joined summary: "a\nb"
    // and then "c" give "a b; c".
    std::ranges::replace(text, '\n', ' ');
    if (!printed_.empty()) printed_ += "; ";
    printed_ += text;
}

void ConsoleUi::showEnding(const MessageBox& box, const std::string& addition) {
    if (beforeMessage_) beforeMessage_();
    err_ << "dun7ctl: " << box.text << addition << '\n';
    err_.flush();
    remember(box.text + addition);
}

void ConsoleUi::beginStep() {
    step_.clear();
    holdInto(&step_);
}

void ConsoleUi::endStep(bool ended, const std::string& addition) {
    // Holding must stop before the replay; otherwise show would push each box straight back into
    // the held list.
    holdInto(nullptr);
    std::vector<MessageBox> boxes;
    boxes.swap(step_);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const MessageBox& box = boxes[k];
        const bool last = k + 1 == boxes.size();
        const bool complaint = box.icon == MsgIcon::Warning || box.icon == MsgIcon::Error;
        if (ended && last && complaint) {
            showEnding(box, addition);
        } else {
            show(box);
        }
    }
}

}  // namespace dun7::ctl
