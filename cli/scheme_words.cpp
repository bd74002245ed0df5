/*
 * Turns stored scheme fields (signal records, delays, relay output masks, block types and block
 * inputs) into short Russian words for the text views, and escapes raw text for one terminal line.
 * Captions come from fixed tables indexed by the numeric codes the model returns. blockTypeText
 * tries an exact code first, then the type BlockRecord's own rule reads from the byte, then shows
 * the byte in hex. printable and quoted escape control bytes through hexByte, and textWidth counts
 * UTF-8 characters so TextTable can line up Cyrillic columns.
 */
#include "cli/scheme_words.h"

#include <optional>

#include "model/block_type.h"

namespace dun7::ctl {
namespace {

// By type code.
constexpr std::string_view kSignalCaptions[] = {"нет", "пред.", "авар.", "инд."};
// kBlockNames is indexed by blockTypeCode and kSignalCaptions by signalTypeCode; entry 0 of each
// is "нет".
constexpr std::string_view kBlockNames[] = {"нет", "И", "И-НЕ", "ИЛИ", "ИЛИ-НЕ", "ГСТ"};

std::string nameOf(BlockType type) {
    return std::string(kBlockNames[blockTypeCode(type)]);
}

}  // namespace

std::string signalText(const SignalRecord& record) {
    const SignalType type = record.signalType();
    // A record with no signal type but a nonzero cell still shows its cell, e.g. "нет, ячейка 3",
    // so a stored value is not hidden.
    if (type == SignalType::None && record.cellNumber() == 0) return "нет";
    return signalCaption(type) + ", ячейка " + std::to_string(record.cellNumber());
}

std::string signalCaption(SignalType type) {
    return std::string(kSignalCaptions[signalTypeCode(type)]);
}

std::string delayText(const SignalRecord& record) {
    // The test is on delayUnits but the text is built from delaySeconds; with delayTens set this
    // gives e.g. "50 с (шаг 10 с)".
    if (record.delayUnits() == 0) return "нет";
    std::string text = std::to_string(record.delaySeconds()) + " с";
    if (record.delayTens()) text += " (шаг 10 с)";
    return text;
}

std::string outputsText(std::uint8_t mask) {
    std::string text;
    // Bit k stands for output k+1: mask 0x05 gives "1,3", and mask 0 gives "нет".
    for (int k = 0; k < 8; ++k) {
        if ((mask >> k & 1) == 0) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(k + 1);
    }
    return text.empty() ? "нет" : text;
}

std::string contactText(const SignalRecord& record) {
    return record.normallyOpen() ? "НР" : "НЗ";
}

std::string yesNo(bool value) {
    return value ? "да" : "нет";
}

std::string presentAbsent(bool value) {
    return value ? "есть" : "нет";
}

std::string blockTypeText(std::uint8_t blockType) {
    // When no exact code matches, a scratch BlockRecord carrying only this byte is given to
    // blockTypeOf; a type it still finds is shown with the raw byte appended.
    if (const std::optional<BlockType> exact = blockTypeFromCode(blockType)) return nameOf(*exact);
    BlockRecord record;
    record.blockType = blockType;
    if (const std::optional<BlockType> type = blockTypeOf(record))
        return nameOf(*type) + " (байт " + hexByte(blockType) + ")";
    return "неизвестный тип " + hexByte(blockType);
}

std::string blockInputText(const BlockInput& input) {
    if (input.number() == 0) return "не подключён";
    return std::string(input.direct() ? "прямой " : "инверсный ") +
           (input.fromBlock() ? "выход ФБ " : "вход УСО ") + std::to_string(input.number());
}

std::string quoted(std::string_view label) {
    return "\"" + printable(label) + "\"";
}

std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes 0x00–0x1F and 0x7F are escaped, e.g. a newline becomes "\x0A"; bytes from
        // 0x80 up pass through, so UTF-8 Cyrillic stays readable.
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x" + hexByte(byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string hexByte(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first: 0xA7 gives "A7".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::size_t textWidth(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace dun7::ctl
