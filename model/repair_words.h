#pragma once

#include <cstdint>
#include <string>

// How a repair after a load is worded for the operator: "<record>: <what was done>". One place
// for the words, so that every check that repairs a scheme reports it the same way.

namespace dun7::repair_words {

std::string hexByte(std::uint8_t value);  // two upper-case hex digits

// Record names; indexes are 0-based, the names number from 1.
std::string inputName(int input);        // "Вход 3"
std::string blockName(int block);        // "ФБ 2"
std::string blockOutputName(int block);  // "Выход ФБ 2"
inline constexpr const char* kDeviceNumber = "Номер устройства";

// "МР №1 при отсутствии модуля", or both modules.
std::string missingModules(bool module1, bool module2);

// What was done to the record.
inline constexpr const char* kSignalWithoutCell = "сигнализация без ячейки сброшена";
inline constexpr const char* kCellWithoutSignal = "ячейка без сигнализации сброшена";
std::string delayDropped(bool module1, bool module2);
std::string outputsDropped(bool module1, bool module2, bool blocking);
std::string unknownBlockType(std::uint8_t type);
std::string deviceNumberReplaced(int number);  // number: the device number read, 1-based

std::string note(const std::string& record, const std::string& what);

}  // namespace dun7::repair_words
