#pragma once

class QDialog;
class QString;
class QWidget;

namespace dun7 {

// The frame every dialog of the program has: a caption, a fixed single border and only the
// system menu with its close box.
void setUpDialogFrame(QDialog* dialog, const QString& caption);

// Puts a window in the middle of the screen it is on (the primary screen before it is shown).
void centreOnScreen(QWidget* window);

}  // namespace dun7
