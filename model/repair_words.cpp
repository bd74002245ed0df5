/*
 * Builds the operator's repair notes. Record names number from 1 for 0-based indexes, the phrases
 * describe what a repair dropped or replaced, and note joins a record name and a phrase as
 * "<record>: <what>".
 */
#include "model/repair_words.h"

namespace dun7::repair_words {

std::string hexByte(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first with upper-case digits: 0x3A gives "3A".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string inputName(int input) {
    return "Вход " + std::to_string(input + 1);
}

std::string blockName(int block) {
    return "ФБ " + std::to_string(block + 1);
}

std::string blockOutputName(int block) {
    return "Выход ФБ " + std::to_string(block + 1);
}

std::string missingModules(bool module1, bool module2) {
    if (module1 && module2) return "МР №1 и МР №2 при отсутствии модулей";
    // With only one module flag set, the phrase names that module alone in the singular.
    return std::string(module1 ? "МР №1" : "МР №2") + " при отсутствии модуля";
}

std::string delayDropped(bool module1, bool module2) {
    return "задержка снята (выходы " + missingModules(module1, module2) + ")";
}

std::string outputsDropped(bool module1, bool module2, bool blocking) {
    std::string what = "выходы " + missingModules(module1, module2) + " сняты";
    if (blocking) what += ", блокировка снята";
    return what;
}

std::string unknownBlockType(std::uint8_t type) {
    return "неизвестный тип " + hexByte(type) + ", блок удалён";
}

std::string deviceNumberReplaced(int number) {
    // The number is shown exactly as passed, before its replacement by 1.
    return std::to_string(number) + " вне диапазона 1..31, заменён на 1";
}

std::string note(const std::string& record, const std::string& what) {
    return record + ": " + what;
}

}  // namespace dun7::repair_words
