/*
 * Connects the main form's lifecycle hooks to the password check, the exit questions and the
 * password change. The Session holds the access level: showing the form resets it to 0 and asks
 * for the password until it is accepted or the operator cancels. The form reads the level through
 * the callback given at construction. A scheme file set for start-up is opened only once, after
 * the level is known. Closing by command asks the exit questions and closes only when they allow
 * it; closing the window asks the closing questions.
 */
#include "shell/app_lifecycle.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "editor/obrprog.h"
#include "shell/exit_dialogue.h"
#include "shell/obrpar_mb.h"
#include "shell/password.h"
#include "shell/session.h"

namespace dun7 {

namespace {

SchemeChanges changesOf(TForm1& form) {
    // Both lambdas hold the form by reference, so the form must outlive every use of them.
    return {[&form] { return form.modified(); }, [&form] { form.dropChanges(); }};
}

ExitCommands exitCommandsOf(TForm1& form) {
    return {[&form] { form.SaveFileClick(); }, [&form] { form.OutPortClick(); }};
}

}  // namespace

AppLifecycle::AppLifecycle(TForm1& form, TFPSW& passwordDialog, Session& session)
    : form_(form), passwordDialog_(passwordDialog), session_(session) {
    // The hooks capture `this`; this object must live as long as the form can call them.
    form_.setLifecycle({[this] { FormShow(); }, [this] { NCloseClick(); }, [this] { FormClose(); },
                        [this] { N1ParolClick(); }});
    // Reads the session each time it is called, so a level set later in FormShow is the one the
    // form sees.
    form_.setAccessLevel([&session] { return session.accessLevel; });
}

void AppLifecycle::FormShow() {
    // No access until a password is accepted.
    session_.accessLevel = 0;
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
        // Any answer but Retry closes the form, and no level is set and no start file is opened.
        if (form_.ui().show(wrong) != MsgAnswer::Retry) {
            form_.close();
            return;
        }
    }
    // The level comes from the accepted entry checked against the password file.
    session_.accessLevel = accessLevelFor(passwordDialog_.entry(), passwordDialog_.passwordFile());
    // std::exchange clears the start file, so a later show does not open it again.
    if (startFile_) form_.openSchemeFile(*std::exchange(startFile_, std::nullopt));
}

void AppLifecycle::NCloseClick() {
    // The form closes only when the exit questions end in favour of closing.
    if (askExitQuestions(form_.ui(), changesOf(form_), exitCommandsOf(form_))) {
        form_.close();
    }
}

void AppLifecycle::FormClose() {
    // The closing questions run; their answer is not used.
    askClosingQuestions(form_.ui(), changesOf(form_), exitCommandsOf(form_));
}

void AppLifecycle::N1ParolClick() {
    // Only level 1 may change the password.
    if (session_.accessLevel != 1) {
        MessageBox refused;
        refused.text = "Ваш уровень доступа не позволяет\nменять пароль";
        refused.caption = "Предупреждение";
        refused.icon = MsgIcon::Warning;
        form_.ui().show(refused);
        return;
    }
    // Reset before the question, so declining leaves password change mode off.
    session_.passwordChangeMode = false;
    MessageBox question;
    question.text = "Будете менять пароль?";
    question.caption = "Подтвердите замену пароля";
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultAnswer = MsgAnswer::Yes;
    if (form_.ui().show(question) != MsgAnswer::Yes) return;
    session_.passwordChangeMode = true;
    passwordDialog_.Label1->show();
    passwordDialog_.Edit1->clear();
    passwordDialog_.exec();
}

}  // namespace dun7
