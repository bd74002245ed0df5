#pragma once

#include <optional>
#include <string>

#include "common/ui.h"
#include "model/entry_field.h"
#include "model/prog_dun_class.h"

namespace dun7 {

// What the open and save commands need of the main window besides the model, its grid and the
// two variant code fields. The desktop window implements it with its file dialogs.
class SchemeFileWindow {
public:
    virtual ~SchemeFileWindow() = default;
    // The open dialog ("Файлы типа .dun|*.dun|Все файлы|*.*", existing files only, the working
    // directory kept): the chosen path in UTF-8, or nothing when cancelled.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    // The save dialog (same filter, default extension ".dun", asks before overwriting): the
    // chosen path, or nothing when cancelled. Asked again after a refused name.
    virtual std::optional<std::string> chooseSavePath() = 0;
    // Moves the focus to the window's first control: a code field being edited runs its exit
    // handler and the in-place output label editor stores its text in its panel.
    virtual void focusFirstControl() = 0;
    // "Выход": run when the operator declines to create a scheme.
    virtual void runExitCommand() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The two variant code fields show the code of the scheme just opened.
    virtual void showVariantCode(VariantCode code) = 0;
};

// The "Открыть схему" and "Сохранить как ..." commands. They work on the model; a grid attached
// to it (model.view) shows what they change.
class SchemeFileCommands {
public:
    SchemeFileCommands(TProgDunClass& model, Ui& ui, SchemeFileWindow& window);

    // Reads a scheme file into the model and the grid. A file that is no scheme file is refused
    // before anything changes. Does not ask about unsaved changes and keeps `modified`. True when
    // a scheme was opened.
    [[nodiscard]] bool OpenFileClick();
    // The same for a file chosen beforehand (the programmer's command line): everything the
    // command does once the open dialog has answered, its messages and refusals included.
    [[nodiscard]] bool openFile(const std::string& path);

    // Writes the current scheme; true when the file was written (`modified` is then 0). A failed
    // write leaves the old file as it was.
    [[nodiscard]] bool SaveFileClick(EntryField& edit1, EntryField& edit2);

    // The file last opened or saved in this run, in UTF-8; empty before the first.
    const std::string& currentFileName() const { return currentFileName_; }

    // "Программатор ДУН-7 - файл " and the full path.
    static std::string windowTitle(const std::string& fileName);

private:
    // The system's reason, when there is one, goes under the box (its details).
    void warn(const char* text, const char* caption, std::string reason = {});

    TProgDunClass& model_;
    Ui& ui_;
    SchemeFileWindow& window_;
    std::string currentFileName_;
};

}  // namespace dun7
