#pragma once

// Scheme files for the window tests and the screenshots, built with the scheme file's own
// encoder so that they are exactly what a save would have written.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>

#include "model/records.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "temp_dir.h"

namespace dun7::test {

// Source bytes of block inputs.
constexpr std::uint8_t directInput(int number) {
    return static_cast<std::uint8_t>(BlockInput::kDirectBit | number);
}
constexpr std::uint8_t invertedInput(int number) {
    return static_cast<std::uint8_t>(number);
}
constexpr std::uint8_t directBlock(int number) {
    return static_cast<std::uint8_t>(BlockInput::kDirectBit | BlockInput::kFromBlockBit | number);
}
constexpr std::uint8_t invertedBlock(int number) {
    return static_cast<std::uint8_t>(BlockInput::kFromBlockBit | number);
}

// Variant 12/4 carrying device number 6 and external acknowledgement (device byte 0x25): one
// warning on input 3 (normally open, cell 5, delay 5 s, output 1 and 2 of "МР №1"), labels on
// inputs 1 and 13 (slot 24) and on output 4.
inline SchemeFileContents labelledScheme12x4() {
    SchemeFileContents file = blankScheme(12, 4, 0x25);
    putInput(file, 3, {0x65, 0x03, 0x00, 0x05});
    file.labels.inputs[0] = "Давление";
    file.labels.inputs[12] = "Насос №1";
    file.labels.outputs[3] = "Сирена";
    return file;
}

// Variant 24/8 (24 cells, 8 relay-module inputs, four outputs on each module) with everything
// the grid can show: the three signalling types, delays in seconds and tens, outputs on both
// modules, blocking, five function blocks of every type feeding each other, Cyrillic labels on
// inputs and outputs, device number 3 with external acknowledgement on the last input.
inline SchemeFileContents richScheme24x8() {
    SchemeFileContents file = blankScheme(24, 8, 0x22);
    // signal byte: type << 6 | normally open 0x20 | cell; delay byte: blocking 0x80 | tens 0x40
    putInput(file, 1, {0x61, 0x01, 0x00, 0x05});   // warning, НР, cell 1, out 1.1, 5 s
    putInput(file, 2, {0x82, 0x03, 0x01, 0x43});   // alarm, cell 2, out 1.1 1.2 2.1, 30 s
    putInput(file, 3, {0xC3, 0x00, 0x00, 0x00});   // indication, cell 3
    putInput(file, 4, {0x84, 0x08, 0x00, 0x80});   // alarm, cell 4, out 1.4, blocking
    putInput(file, 5, {0x45, 0x00, 0x06, 0x0A});   // warning, cell 5, out 2.2 2.3, 10 s
    putInput(file, 6, {0x20, 0x04, 0x00, 0x02});   // no signalling, НР, out 1.3, 2 s
    putInput(file, 7, {0xC7, 0x00, 0x00, 0x00});   // indication, cell 7
    putInput(file, 8, {0xE8, 0x00, 0x00, 0x00});   // indication, НР, cell 8
    putInput(file, 9, {0x49, 0x0F, 0x0F, 0xBC});   // warning, all outputs, blocking, 60 s
    putInput(file, 13, {0x8D, 0x00, 0x08, 0x8F});  // alarm, cell 13, out 2.4, blocking, 15 s
    putInput(file, 20, {0x54, 0x00, 0x00, 0x00});  // warning, cell 20
    putInput(file, 24, {0xD8, 0x00, 0x00, 0x00});  // indication, cell 24
    putInput(file, 25, {0x00, 0x00, 0x00, 0x00});  // relay-module input, feeds block 1
    putInput(file, 26, {0x20, 0x02, 0x00, 0x01});  // НР, out 1.2, 1 s
    includeAllInProcessing(file);
    // Input 32 belongs to the external acknowledgement: not processed.
    file.image[kProcessingMaskOffset + 3] &= 0x7F;

    putBlock(file, 1, BlockType::And, {directInput(1), invertedInput(2), directInput(25)},
             {0x00, 0x04, 0x00, 0x00});
    putBlock(file, 2, BlockType::Or,
             {directInput(3), directInput(4), invertedInput(13), directInput(26)},
             {0x8A, 0x00, 0x01, 0x00});
    putBlock(file, 3, BlockType::Nand, {directBlock(1), invertedBlock(2), directInput(5)},
             {0xCB, 0x08, 0x00, 0x85});
    putBlock(file, 4, BlockType::Hysteresis, {directBlock(3), directInput(6)},
             {0x4C, 0x00, 0x08, 0x42});
    putBlock(file, 5, BlockType::Nor, {directInput(7), invertedInput(8)}, {0x00, 0x02, 0x00, 0x00});

    const char* const inputLabels[] = {
        "Давление",   "Уровень", "Темп.масла", "Насос №1", "Вентилят.", "Дверь щита", "Пожар",
        "Утечка газ", "Авария",  "",           "",         "",          "Напор"};
    for (std::size_t i = 0; i < std::size(inputLabels); ++i) file.labels.inputs[i] = inputLabels[i];
    file.labels.inputs[19] = "Сброс";
    file.labels.inputs[23] = "Резерв 24";
    file.labels.inputs[24] = "Ключ МР1";
    file.labels.inputs[25] = "Ключ МР2";
    const char* const outputLabels[] = {"Сирена", "Табло", "Останов", "Клапан"};
    for (std::size_t k = 0; k < std::size(outputLabels); ++k) {
        file.labels.outputs[k] = outputLabels[k];
        file.labels.outputs[8 + k] = std::string("Звонок ") + std::to_string(k + 1);
    }
    return file;
}

inline std::filesystem::path writeScheme(const std::filesystem::path& path,
                                         const SchemeFileContents& file) {
    writeBytes(path, encodeSchemeFile(file));
    return path;
}

}  // namespace dun7::test
