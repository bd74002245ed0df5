/*
 * Handles the scheme window's open and save commands. It gets a path through the window, reads or
 * writes the scheme file, and reports failures through ui_ as message boxes. On success it updates
 * the window, currentFileName_ and the title. Saving runs its checks in order (access level,
 * scheme created, variant code, confirmation of an unchanged scheme) before asking for a name. The
 * save dialog comes back until schemeSaveName accepts a name or the user cancels.
 */
#include "schemefile/scheme_file_commands.h"

#include <system_error>

#include "platform/files/durable_file.h"
#include "schemefile/save_file_name.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_file_reader.h"
#include "schemefile/utf8_path.h"

namespace dun7 {

namespace text = scheme_file_text;

SchemeFileCommands::SchemeFileCommands(Ui& ui, SchemeFileWindow& window)
    : ui_(ui), window_(window) {}

std::string SchemeFileCommands::windowTitle(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(fileName), ec);
    // The title shows the absolute path; if that cannot be formed, the name as given.
    return text::kTitlePrefix + (ec ? fileName : utf8FromPath(full));
}

void SchemeFileCommands::warn(const char* message, const char* caption, std::string reason) {
    ui_.show(
        {message, caption, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, std::move(reason)});
}

bool SchemeFileCommands::OpenFileClick() {
    const std::optional<std::string> chosen = window_.chooseOpenPath();
    return chosen && openFile(*chosen);
}

bool SchemeFileCommands::openFile(const std::string& path) {
    // Everything is read and judged before the window is touched: a file that is cut short or
    // carries no variant code leaves the scheme on screen as it was.
    SchemeReadResult read = readSchemeFile(pathFromUtf8(path));
    if (read.status == SchemeReadStatus::CannotOpen || read.status == SchemeReadStatus::Folder) {
        warn(text::kCannotOpen, text::kOpenCaption, std::move(read.reason));
        return false;
    }
    if (read.status == SchemeReadStatus::NotSchemeFile) {
        warn(text::kNotSchemeFile, text::kOpenCaption);
        return false;
    }
    // Relies on every status other than the three handled above carrying contents.
    const SchemeFileContents& contents = *read.contents;

    const LoadedScheme loaded = schemeFromFile(contents);
    window_.showFileScheme(path, contents, loaded);
    currentFileName_ = path;
    window_.setTitle(windowTitle(currentFileName_));
    // Repairs are reported after the repaired scheme is on screen, and the open still counts as a
    // success.
    if (!loaded.repairs.empty()) {
        ui_.show({text::kRepaired, text::kRepairedCaption, MsgIcon::Error, MsgButtons::Ok,
                  MsgAnswer::Ok});
    }
    return true;
}

bool SchemeFileCommands::SaveFileClick() {
    // Access level 0 may not save.
    if (window_.accessLevel() == 0) {
        warn(text::kLevelRefusal, text::kLevelRefusalCaption);
        return false;
    }
    if (!window_.schemeCreated()) {
        // Returns false even when the confirmation leads to the exit command.
        if (window_.confirmSchemeCreated()) window_.runExitCommand();
        return false;
    }
    if (!window_.readVariantCode()) return false;
    window_.focusFirstControl();
    // Taken after the focus has moved: the label editor's text is in the scheme by now.
    const SchemeToSave toSave = window_.schemeToSave();
    if (!toSave.modified) {
        // The default answer is No, and any answer other than Yes stops the save.
        const MsgAnswer answer = ui_.show({text::kUnchangedQuestion, text::kSaveQuestionCaption,
                                           MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No});
        if (answer != MsgAnswer::Yes) return false;
    }
    // Built once before the dialog, so the bytes written and the contents handed to window_.saved
    // come from the same scheme.
    const SchemeFileContents contents = fileOf(toSave.scheme);

    std::string fileName;
    for (;;) {
        const std::optional<std::string> chosen = window_.chooseSavePath();
        if (!chosen) return false;
        if (const std::optional<std::string> accepted = schemeSaveName(*chosen)) {
            fileName = *accepted;
            break;
        }
        warn(text::kBadName, text::kBadNameCaption);
    }

    const std::vector<std::uint8_t> bytes = encodeSchemeFile(contents);
    // On failure the window, currentFileName_ and the title keep their old state.
    if (FileOutcome written = replaceFileContents(pathFromUtf8(fileName), bytes); !written) {
        warn(text::kCannotCreate, text::kCreateCaption, std::move(written.reason));
        return false;
    }
    window_.saved(fileName, contents);
    currentFileName_ = fileName;
    window_.setTitle(windowTitle(currentFileName_));
    return true;
}

}  // namespace dun7
