#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace dun7 {

// How the scheme file commands ask the operator for a file: each returns the chosen path in
// UTF-8, or nothing when the dialog was cancelled. The program uses the file dialogs below;
// tests answer with paths of their own.
struct SchemeFileDialogs {
    std::function<std::optional<std::string>()> open;
    std::function<std::optional<std::string>()> save;
};

// The file dialogs of the main window: task-modal, filter "Файлы типа .dun" and "Все файлы",
// starting in the folder of the current file (the working folder before the first), without
// changing the working folder. The open dialog accepts only an existing file; the save dialog
// appends ".dun" to a name without extension and asks before overwriting.
std::optional<std::string> askOpenSchemePath(QWidget* window, const std::string& currentFile);
std::optional<std::string> askSaveSchemePath(QWidget* window, const std::string& currentFile);

}  // namespace dun7
