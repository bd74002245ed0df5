#pragma once

#include <QIcon>
#include <filesystem>
#include <memory>

#include "common/ui.h"
#include "editor/obrprog.h"
#include "shell/app_lifecycle.h"
#include "shell/password.h"
#include "shell/session.h"

namespace dun7 {

class TFPSW;

// The program's nine windows, created in their fixed order and kept for the run: the main
// window first, then the password dialog and the seven editing and settings dialogs.
class ProgrammerApp {
public:
    // `ui` replaces the real message boxes (tests); the password file is looked up by its bare
    // name, i.e. in the working directory, unless a path is given.
    explicit ProgrammerApp(Ui* ui = nullptr, std::unique_ptr<SerialPort> port = nullptr,
                           std::filesystem::path passwordFile = kPasswordFileName);
    ~ProgrammerApp();
    ProgrammerApp(const ProgrammerApp&) = delete;
    ProgrammerApp& operator=(const ProgrammerApp&) = delete;

    TForm1& form() { return *form_; }
    TFPSW& passwordDialog() { return *passwordDialog_; }
    AppLifecycle& lifecycle() { return *lifecycle_; }
    Session& session() { return session_; }

private:
    Session session_;  // before the window, which asks it for the access level
    std::unique_ptr<TForm1> form_;
    TFPSW* passwordDialog_ = nullptr;  // the dialogs belong to the main window
    std::unique_ptr<AppLifecycle> lifecycle_;
};

// The program's icon (the desktop entry's), drawn beforehand at the sizes window managers ask
// for, so that no image plugin is needed to show it.
QIcon programIcon();

// Start-up and message loop of the desktop programmer; returns the process exit code. --help
// and --version are answered before the toolkit starts; a scheme file named on the command line
// is opened once the password is accepted.
int runProgrammer(int argc, char** argv);

}  // namespace dun7
