/*
 * The Russian texts that the open and save commands show: the window title prefix, the open
 * failures and the repair notice, and the save refusals, questions and failures, each message
 * paired with the caption of its box.
 */
#pragma once

namespace dun7::scheme_file_text {

inline constexpr const char* kTitlePrefix = "Программатор ДУН-7 - файл ";

inline constexpr const char* kOpenCaption = "Открытие файла";
inline constexpr const char* kCannotOpen = "Файл не удается открыть";
inline constexpr const char* kNotSchemeFile = "Файл не является файлом схемы ДУН-7 или повреждён";
// Shown after an open repaired records, under the "Ошибка" caption.
inline constexpr const char* kRepaired = "при чтении БД обнаружены и исправлены ошибки";
inline constexpr const char* kRepairedCaption = "Ошибка";

inline constexpr const char* kLevelRefusal =
    "Ваш уровень доступа не позволяет\nпроизводить запись в файл";
inline constexpr const char* kLevelRefusalCaption = "Предупреждение";
inline constexpr const char* kUnchangedQuestion = "Данные не были изменены. Сохранить?";
inline constexpr const char* kSaveQuestionCaption = "Подтвердите запись в файл";
// Shown after a refused file name, before the save dialog is asked again.
inline constexpr const char* kBadName = "Неверно задано имя файла";
// The first letter of this caption is a Latin C, as the operators have always seen it.
inline constexpr const char* kBadNameCaption = "Cохранение данных в файл";
inline constexpr const char* kCannotCreate = "Файл не удается создать";
inline constexpr const char* kCreateCaption = "Создание файла";

}  // namespace dun7::scheme_file_text
