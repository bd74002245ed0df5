#pragma once

#include <optional>
#include <string>
#include <utility>

namespace dun7 {

class TForm1;
class TFPSW;
struct Session;

// Start, exit and password of the running program, plugged into the main window.
class AppLifecycle {
public:
    AppLifecycle(TForm1& form, TFPSW& passwordDialog, Session& session);
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // A scheme file to open once the password is accepted (the command line's); UTF-8.
    void openAfterPassword(std::string path) { startFile_ = std::move(path); }

    // The first showing of the main window: the password decides the access level, or the
    // program ends when the operator gives up. A file given to open is opened then, with the
    // access level the password gave.
    void FormShow();
    // The exit command: the exit questions, then the window closes.
    void NCloseClick();
    // The main window closes: the closing questions and the final notice.
    void FormClose();
    // Change of password.
    void N1ParolClick();

private:
    TForm1& form_;
    TFPSW& passwordDialog_;
    Session& session_;
    std::optional<std::string> startFile_;
};

}  // namespace dun7
