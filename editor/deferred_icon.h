#pragma once

#include <QIcon>
#include <functional>

namespace dun7 {

// An icon that is made only when it is first drawn or measured, then kept. The main window's
// tool bar and menus get their icons long before they are painted, which is after the password
// dialog is up; making them then keeps font rendering and image decoding off the start-up path.
// Copies of the icon share what was made. The icon must not be null once made: Qt asks whether
// it is null when an action or button receives it, and the answer given then is "no".
QIcon deferredIcon(std::function<QIcon()> make);

}  // namespace dun7
