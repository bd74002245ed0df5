#pragma once

namespace dun7 {

class TForm1;
class TFPSW;

// Start, exit and password of the running program, plugged into the main window.
class AppLifecycle {
public:
    AppLifecycle(TForm1& form, TFPSW& passwordDialog);
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The first showing of the main window: the password decides the access level, or the
    // program ends when the operator gives up.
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
};

}  // namespace dun7
