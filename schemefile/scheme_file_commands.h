#pragma once

#include <optional>
#include <string>

#include "common/ui.h"
#include "model/scheme.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_value_file.h"

namespace dun7 {

// What a save writes, as the window holds it once its variant code fields have been read.
struct SchemeToSave {
    Scheme scheme;          // its code is the fields'
    bool modified = false;  // changed since it was last opened, saved, read or written
};

// What the open and save commands need of the main window. The desktop window implements it
// with its file dialogs, its code fields and its scheme. Each call is made at the point of the
// command where the window acts, so the order of what the operator sees is the command's.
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

    // --- Open ---

    // The scheme of the file replaces the one on screen: the variant code fields show its
    // code, both device number boxes its device, the grid its records as the check left them,
    // its labels and its external acknowledgement. `file` is the file at `path` as decoded.
    virtual void showFileScheme(const std::string& path, const SchemeFileContents& file,
                                const LoadedScheme& loaded) = 0;

    // --- Save ---

    // 0 reading only, 1 full: only full access may save.
    virtual int accessLevel() const = 0;
    virtual bool schemeCreated() const = 0;
    // The question asked while no scheme exists: true when the program is to be closed.
    virtual bool confirmSchemeCreated() = 0;
    // Reads the variant code fields: false when a field was refused (with its own feedback).
    virtual bool readVariantCode() = 0;
    // The scheme as the window holds it now, with the code its fields gave.
    virtual SchemeToSave schemeToSave() = 0;
    // The file at `path` holds `written` now: the window's data counts as unchanged, and the
    // device byte and the labels are as the file has them.
    virtual void saved(const std::string& path, const SchemeFileContents& written) = 0;
};

// The "Открыть схему" and "Сохранить как ..." commands.
class SchemeFileCommands {
public:
    SchemeFileCommands(Ui& ui, SchemeFileWindow& window);

    // Reads a scheme file and hands its scheme to the window. A file that is no scheme file is
    // refused before anything changes. Does not ask about unsaved changes. True when a scheme
    // was opened.
    [[nodiscard]] bool OpenFileClick();
    // The same for a file chosen beforehand (the programmer's command line): everything the
    // command does once the open dialog has answered, its messages and refusals included.
    [[nodiscard]] bool openFile(const std::string& path);

    // Writes the window's scheme; true when the file was written. A failed write leaves the
    // old file as it was.
    [[nodiscard]] bool SaveFileClick();

    // The file last opened or saved in this run, in UTF-8; empty before the first.
    const std::string& currentFileName() const { return currentFileName_; }

    // "Программатор ДУН-7 - файл " and the full path.
    static std::string windowTitle(const std::string& fileName);

private:
    // The system's reason, when there is one, goes under the box (its details).
    void warn(const char* text, const char* caption, std::string reason = {});

    Ui& ui_;
    SchemeFileWindow& window_;
    std::string currentFileName_;
};

}  // namespace dun7
