#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

class QComboBox;
class QDialog;
class QString;
class QWidget;

namespace dun7 {

// The frame every dialog of the program has: a caption, a fixed single border and only the
// system menu with its close box.
void setUpDialogFrame(QDialog* dialog, const QString& caption);

// Puts a window in the middle of the screen it is on (the primary screen before it is shown),
// wholly on the screen's free area: on a small screen, or with large fonts, the middle would put
// the title bar and the menus above its top edge.
void centreOnScreen(QWidget* window);

// Gives a window its design size, or as much of it as the screen's free area holds with the
// window's frame.
void fitToScreen(QWidget* window, const QSize& designSize);

// Where a window's frame `outer` goes to lie on `available`: moved no further than needed; one
// larger than the area keeps its top left corner (the title bar and the menus) on it.
QRect keptOnScreen(QRect outer, const QRect& available);

// A drop-down list that accepts only its items, named as the window's control.
QComboBox* choiceList(QWidget* parent, const char* name, const QStringList& items);

}  // namespace dun7
