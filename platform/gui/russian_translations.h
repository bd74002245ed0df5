#pragma once

class QCoreApplication;

namespace dun7 {

// The program speaks Russian whatever the user's LANG says: the Russian locale becomes the
// default and Qt's own texts (standard buttons "Да", "Нет", "Отмена", "Повторить", the entry
// fields' context menus) come from the installed Qt translations. False when those are missing;
// the program still runs, with Qt's built-in English button texts.
bool installRussianTranslations(QCoreApplication& app);

}  // namespace dun7
