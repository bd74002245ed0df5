#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/ui.h"

namespace dun7::ctl {

// The programmer's message boxes on a terminal: each box becomes a line "caption: text" on the
// stream (a box without caption gives the text alone). A question the command has answered in
// advance is answered without being printed; any other box gets its default answer. The box
// that ends the command reads as the tool's own error line, "dun7ctl: text": the caption
// "Предупреждение" would tell a script that the command went on.
class ConsoleUi final : public Ui {
public:
    explicit ConsoleUi(std::ostream& err) : err_(err) {}

    void answer(const std::string& question, MsgAnswer answer) { answers_[question] = answer; }
    // Runs before each printed message; the trace uses it to put out what it holds first.
    void setBeforeMessage(std::function<void()> hook) { beforeMessage_ = std::move(hook); }

    // While set, boxes go into `held` (answered with their default) instead of onto the
    // stream, for a command that says the same in its own line.
    void holdInto(std::vector<MessageBox>* held) { held_ = held; }

    // The box that ends the command, as "dun7ctl: text" with `addition` after the text.
    void showEnding(const MessageBox& box, const std::string& addition = {});

    // A step whose end decides how its boxes read (a transfer, a transaction): its boxes are
    // held from beginStep, and endStep puts them out in order, the last warning or error as
    // the line that ends the command when `ended`.
    void beginStep();
    void endStep(bool ended, const std::string& addition = {});

    MsgAnswer show(const MessageBox& box) override;
    void beep() override {}

    // The texts printed since the last call, one line each joined with "; ", for a summary
    // that says what went wrong with each device.
    std::string takeMessages();

private:
    void remember(std::string text);

    std::ostream& err_;
    std::map<std::string, MsgAnswer> answers_;
    std::function<void()> beforeMessage_;
    std::vector<MessageBox>* held_ = nullptr;
    std::string printed_;
    std::vector<MessageBox> step_;
};

// For the model's own field feedback, which has no meaning without a window: the command says
// in its own words what went wrong.
class SilentUi final : public Ui {
public:
    MsgAnswer show(const MessageBox& box) override { return box.defaultAnswer; }
    void beep() override {}
};

}  // namespace dun7::ctl
