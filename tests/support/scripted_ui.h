#pragma once

#include <deque>
#include <vector>

#include <string>
#include <utility>

#include "common/ui.h"
#include "model/entry_field.h"

namespace dun7::test {

// Records every message box and beep; answers boxes from a queue (Ok, or the default answer,
// when the queue is empty).
class ScriptedUi : public Ui {
public:
    std::vector<MessageBox> boxes;
    std::deque<MsgAnswer> answers;
    int beeps = 0;

    MsgAnswer show(const MessageBox& box) override {
        boxes.push_back(box);
        if (answers.empty()) return box.defaultAnswer;
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
};

// An entry field that remembers its text and every background colour it was given.
class FakeEntryField : public EntryField {
public:
    explicit FakeEntryField(std::string initial = "00") : text_(std::move(initial)) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setBackground(Rgb colour) override { backgrounds.push_back(colour); }

    std::vector<Rgb> backgrounds;

private:
    std::string text_;
};

}  // namespace dun7::test
