/*
 * Asks the operator, through the Ui message boxes, whether to end work and whether to save and
 * send changed data, and runs the given save and send commands on each "Yes". Every question is a
 * Yes/No box with "Yes" as the default.
 */
#include "shell/exit_dialogue.h"

namespace dun7 {

namespace {

MsgAnswer ask(Ui& ui, const char* text, const char* caption) {
    MessageBox box;
    box.text = text;
    box.caption = caption;
    box.icon = MsgIcon::Question;
    box.buttons = MsgButtons::YesNo;
    box.defaultAnswer = MsgAnswer::Yes;
    return ui.show(box);
}

MsgAnswer askSave(Ui& ui) {
    return ask(ui, "Данные были изменены. Сохранить в файле?", "Подтвердите запись в файл");
}

MsgAnswer askSend(Ui& ui) {
    return ask(ui, "Данные были изменены. Передать?", "Подтвердите передачу данных");
}

// A command left empty is skipped, so the question is still answered but nothing runs.
void run(const std::function<void()>& command) {
    if (command) command();
}

}  // namespace

bool askExitQuestions(Ui& ui, const SchemeChanges& changes, const ExitCommands& commands) {
    if (ask(ui, "Действительно хотите закончить работу?", "Подтвердите окончание работы") !=
        MsgAnswer::Yes) {
        return false;
    }
    // modified() is asked once, so the sending question follows even after a "No" to saving has
    // dropped the changes.
    if (changes.modified()) {
        if (askSave(ui) == MsgAnswer::Yes) {
            run(commands.save);
        } else {
            changes.drop();
        }
        if (askSend(ui) == MsgAnswer::Yes) {
            run(commands.send);
        } else {
            changes.drop();
        }
    }
    return true;
}

void askClosingQuestions(Ui& ui, const SchemeChanges& changes, const ExitCommands& commands) {
    if (changes.modified()) {
        if (askSave(ui) == MsgAnswer::Yes) run(commands.save);
        if (askSend(ui) == MsgAnswer::Yes) run(commands.send);
    }
    MessageBox done;
    done.text = "Работа закончена";
    done.caption = "Подтверждение";
    done.icon = MsgIcon::Information;
    done.buttons = MsgButtons::Ok;
    ui.show(done);
}

}  // namespace dun7
