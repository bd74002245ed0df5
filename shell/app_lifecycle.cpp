#include "shell/app_lifecycle.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "editor/obrprog.h"
#include "shell/exit_dialogue.h"
#include "shell/obrpar_mb.h"
#include "shell/password.h"

namespace dun7 {

namespace {

ExitCommands exitCommandsOf(TForm1& form) {
    return {[&form] { form.SaveFileClick(); }, [&form] { form.OutPortClick(); }};
}

}  // namespace

AppLifecycle::AppLifecycle(TForm1& form, TFPSW& passwordDialog)
    : form_(form), passwordDialog_(passwordDialog) {
    form_.setLifecycle({[this] { FormShow(); }, [this] { NCloseClick(); }, [this] { FormClose(); },
                        [this] { N1ParolClick(); }});
}

void AppLifecycle::FormShow() {
    TProgDunClass& model = form_.progDun;
    model.accessLevel = 0;
    for (;;) {
        // Every try starts from an empty field: a refused entry is hidden behind "*" and
        // would otherwise be sent again by the next Enter.
        passwordDialog_.Edit1->clear();
        if (passwordDialog_.exec() == QDialog::Accepted) break;
        MessageBox wrong;
        wrong.text = "Введенный пароль неверен";
        wrong.caption = "Ошибка";
        wrong.icon = MsgIcon::Error;
        wrong.buttons = MsgButtons::RetryCancel;
        wrong.defaultAnswer = MsgAnswer::Retry;
        if (form_.ui().show(wrong) != MsgAnswer::Retry) {
            form_.close();
            return;
        }
    }
    model.accessLevel = accessLevelFor(passwordDialog_.entry(), passwordDialog_.passwordFile());
    if (startFile_) form_.openSchemeFile(*std::exchange(startFile_, std::nullopt));
}

void AppLifecycle::NCloseClick() {
    if (askExitQuestions(form_.ui(), form_.progDun.modified, exitCommandsOf(form_))) {
        form_.close();
    }
}

void AppLifecycle::FormClose() {
    askClosingQuestions(form_.ui(), form_.progDun.modified, exitCommandsOf(form_));
}

void AppLifecycle::N1ParolClick() {
    TProgDunClass& model = form_.progDun;
    if (model.accessLevel != 1) {
        MessageBox refused;
        refused.text = "Ваш уровень доступа не позволяет\nменять пароль";
        refused.caption = "Предупреждение";
        refused.icon = MsgIcon::Warning;
        form_.ui().show(refused);
        return;
    }
    model.passwordChangeMode = 0;
    MessageBox question;
    question.text = "Будете менять пароль?";
    question.caption = "Подтвердите замену пароля";
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultAnswer = MsgAnswer::Yes;
    if (form_.ui().show(question) != MsgAnswer::Yes) return;
    model.passwordChangeMode = 1;
    passwordDialog_.Label1->show();
    passwordDialog_.Edit1->clear();
    passwordDialog_.exec();
}

}  // namespace dun7
