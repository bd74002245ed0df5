#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

namespace dun7::ctl {

// The fields of a scheme in the programmer's own words, as the grid and the dialogs show them.
// Stored values the editor never writes are shown as they are rather than hidden.

// "нет", or the signalling caption and the cell: "пред., ячейка 5".
std::string signalText(const SignalRecord& record);
// The caption alone: "нет", "пред.", "авар." or "инд.".
std::string signalCaption(SignalType type);
// "нет", "5 с", or with the 10 s step "50 с (шаг 10 с)".
std::string delayText(const SignalRecord& record);
// The switched outputs of one module, "1,3", or "нет".
std::string outputsText(std::uint8_t mask);
// "НР" (normally open, the contact button pressed) or "НЗ".
std::string contactText(const SignalRecord& record);
std::string yesNo(bool value);          // "да" / "нет"
std::string presentAbsent(bool value);  // "есть" / "нет"
// "И", "И-НЕ", "ИЛИ", "ИЛИ-НЕ", "ГСТ", "нет"; a byte read by its low four bits shows the byte
// too ("И (байт 11)"); a type loading removes: "неизвестный тип 06".
std::string blockTypeText(std::uint8_t blockType);
// "прямой вход УСО 3", "инверсный выход ФБ 2", or "не подключён".
std::string blockInputText(const BlockInput& input);
// The label in double quotes, blanks kept; control bytes written as \xNN.
std::string quoted(std::string_view label);
// Text from a file or the command line (a label, a file name, a JSON key) fit for one line of
// a terminal: control bytes, which would break the line or move the cursor, written as \xNN.
std::string printable(std::string_view text);
std::string hexByte(std::uint8_t value);

// Characters of a UTF-8 text, for lining up columns.
std::size_t textWidth(std::string_view utf8);

}  // namespace dun7::ctl
