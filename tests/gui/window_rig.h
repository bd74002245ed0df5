#pragma once

// The main window as the window tests use it, built one way for all of them: the window with
// the dialogs the program gives it (or the whole program with its password and start and exit
// steps), message boxes going to a scripted recorder, a scripted serial port or the machine's
// own, a folder of the test's own, and what the tests do again and again: create a scheme,
// click the grid, open a scheme file, read the texts of the boxes shown.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "editor/grid_widget.h"
#include "editor/obrNastr.h"
#include "editor/obrfb_mb.h"
#include "editor/obrport.h"
#include "editor/obrprog.h"
#include "editor/obrsign_mb.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "editor/obrza_mb.h"
#include "editor/scheme_file_dialogs.h"
#include "fake_link.h"
#include "scripted_ui.h"
#include "shell/password.h"
#include "shell/programmer_app.h"
#include "temp_dir.h"

namespace dun7::test {

struct WindowOptions {
    // The seven editing and settings dialogs. Without them a command that needs its dialog
    // does nothing, so a click on the grid that starts one only selects.
    bool dialogs = false;
    // The whole program (ProgrammerApp): the dialogs, the password dialog and the start, exit
    // and password steps, with the password file in the rig's folder.
    bool program = false;
    // The machine's serial port layer (dun7sim's pseudo-terminals) instead of a scripted port.
    bool machinePort = false;
    // Qt's own message boxes instead of the scripted recorder.
    bool realMessageBoxes = false;
    // "Открыть схему" and "Сохранить как ..." take their paths from the rig's `files` instead
    // of the file dialogs.
    bool scriptedFileDialogs = false;
};

// The file dialogs answer from queues, and count how often they were asked; an empty queue
// cancels.
struct FileAnswers {
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    int openDialogs = 0;
    int saveDialogs = 0;

    SchemeFileDialogs dialogs() {
        const auto next = [](std::deque<std::string>& answers, int& asked) {
            ++asked;
            if (answers.empty()) return std::optional<std::string>();
            std::optional<std::string> answer = answers.front();
            answers.pop_front();
            return answer;
        };
        return {[this, next] { return next(openAnswers, openDialogs); },
                [this, next] { return next(saveAnswers, saveDialogs); }};
    }
};

// --- Helpers for any window ---

inline bool showExposed(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A picture to look at, saved only when DUN7_SCREENSHOT_DIR is set.
inline void saveScreenshot(QWidget& window, const char* name) {
    if (const QByteArray dir = qgetenv("DUN7_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QVERIFY(window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
    }
}

// Through the code fields and the button, as the operator creates a configuration.
inline TForm1& createScheme(TForm1& form, const char* part1, const char* part2) {
    form.Edit1->setText(part1);
    form.Edit2->setText(part2);
    form.Button2->click();
    return form;
}

inline void clickGrid(GridWidget* grid, GridArray array, int index) {
    QVERIFY2(grid->isShown(array, index), "element not shown");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->elementRect(array, index).center());
}

inline QStringList boxTexts(const ScriptedUi& ui) {
    QStringList texts;
    for (const MessageBox& box : ui.boxes) texts << QString::fromStdString(box.text);
    return texts;
}

// The rig: its members are declared in the order they must outlive each other, the window
// last, so that nothing the window holds on to goes before it. `RigUi` is the scripted
// recorder or a test's own kind of it.
template <class RigUi = ScriptedUi>
class WindowRig {
public:
    TempDir dir;  // scheme files, print-outs, the password file
    RigUi ui;
    FileAnswers files;
    int exitCommands = 0;  // see countExitCommands

    explicit WindowRig(WindowOptions options = {}) {
        if (options.program) {
            app_ = std::make_unique<ProgrammerApp>(uiFor(options), portFor(options, &port_),
                                                   passwordFile());
            if (options.scriptedFileDialogs) app_->form().setSchemeFileDialogs(files.dialogs());
        } else {
            window_ = build(options, &port_);
        }
    }
    WindowRig(const WindowRig&) = delete;
    WindowRig& operator=(const WindowRig&) = delete;

    TForm1& form() { return app_ ? app_->form() : *window_; }
    const TForm1::Dialogs& dialogs() { return form().dialogs(); }
    ProgrammerApp& app() {
        if (!app_) qFatal("the rig was built without the program");
        return *app_;
    }
    ScriptedPort& port() {
        if (!port_) qFatal("the rig's window has the machine's port");
        return *port_;
    }
    std::filesystem::path passwordFile() const { return dir / kPasswordFileName; }

    // Another main window, built as the rig builds a window without the program, on the
    // rig's ui and file answers and with a port of its own.
    std::unique_ptr<TForm1> makeWindow(const WindowOptions& options) {
        if (options.program) qFatal("the program has one main window: the rig's");
        return build(options, nullptr);
    }

    bool show() { return showExposed(form()); }
    bool showActive() { return test::showActive(form()); }
    TForm1& createScheme(const char* part1, const char* part2) {
        return test::createScheme(form(), part1, part2);
    }
    void click(GridArray array, int index) { clickGrid(form().gridWidget, array, index); }
    QStringList boxTexts() const { return test::boxTexts(ui); }

    // "Открыть схему" with `path` chosen in the file dialog (scriptedFileDialogs).
    void openScheme(const std::filesystem::path& path) { openScheme(form(), path); }
    void openScheme(TForm1& window, const std::filesystem::path& path) {
        files.openAnswers.push_back(path.string());
        window.OpenFileClick();
    }

    // A bare window has no exit step of its own: the commands that end in the exit command
    // (a declined offer to create a scheme) count it in `exitCommands` instead.
    void countExitCommands() {
        if (app_) qFatal("the program has its own exit step");
        TForm1::Lifecycle lifecycle;
        lifecycle.exitCommand = [this] { ++exitCommands; };
        form().setLifecycle(std::move(lifecycle));
    }

private:
    Ui* uiFor(const WindowOptions& options) { return options.realMessageBoxes ? nullptr : &ui; }

    // A scripted port, noted in `*scripted`, or none: the window then opens the machine's.
    static std::unique_ptr<SerialPort> portFor(const WindowOptions& options,
                                               ScriptedPort** scripted) {
        if (options.machinePort) return nullptr;
        auto port = std::make_unique<ScriptedPort>();
        if (scripted) *scripted = port.get();
        return port;
    }

    std::unique_ptr<TForm1> build(const WindowOptions& options, ScriptedPort** scripted) {
        auto window = std::make_unique<TForm1>(uiFor(options), portFor(options, scripted));
        if (options.dialogs) {
            // In the program's order, children of the window (ProgrammerApp).
            TForm1::Dialogs dialogs;
            dialogs.vkl = new TFormVkl(window.get());
            dialogs.port = new TFormPort(window.get());
            dialogs.sig = new TFormSig(window.get());
            dialogs.za = new TFormZa(window.get());
            dialogs.vyh = new TFormVyh(window.get());
            dialogs.fb = new TFormFB(window.get());
            dialogs.nastr = new TFormNastr(window.get());
            window->setDialogs(dialogs);
        }
        if (options.scriptedFileDialogs) window->setSchemeFileDialogs(files.dialogs());
        return window;
    }

    ScriptedPort* port_ = nullptr;
    std::unique_ptr<ProgrammerApp> app_;
    std::unique_ptr<TForm1> window_;
};

}  // namespace dun7::test
