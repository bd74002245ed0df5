#pragma once

#include <QStringList>

class QComboBox;
class QDialog;
class QString;
class QWidget;

namespace dun7 {

// The frame every dialog of the program has: a caption, a fixed single border and only the
// system menu with its close box.
void setUpDialogFrame(QDialog* dialog, const QString& caption);

// Puts a window in the middle of the screen it is on (the primary screen before it is shown).
void centreOnScreen(QWidget* window);

// A drop-down list that accepts only its items, named as the window's control.
QComboBox* choiceList(QWidget* parent, const char* name, const QStringList& items);

}  // namespace dun7
