#pragma once

// Schemes and device images for the tests, in the shapes the programmer itself makes: a scheme
// is what a save would write (encode it with the scheme file's own encoder), an image is the
// block a device holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/records.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::test {

using Image = std::array<std::uint8_t, kImageSize>;

// A freshly created scheme of the variant: empty image, ten blanks on every label, and the
// device byte both in the header and in the image, as a save leaves them.
inline SchemeFileContents blankScheme(int part1, int part2, std::uint8_t deviceByte = 0) {
    SchemeFileContents file;
    file.codePart1 = part1;
    file.codePart2 = part2;
    file.deviceByte = deviceByte;
    file.image[kDeviceByteOffset] = deviceByte;
    file.labels = SchemeLabels::blank(file.inputCount());
    return file;
}

// An empty image carrying only its device byte.
inline Image blankImage(std::uint8_t deviceByte) {
    Image image{};
    image[kDeviceByteOffset] = deviceByte;
    return image;
}

// Raw bytes at an image offset, for records written out byte by byte in the tests.
inline void putBytes(Image& image, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) image.at(at++) = b;
}

inline void putBytes(SchemeFileContents& file, std::size_t at,
                     std::initializer_list<std::uint8_t> bytes) {
    putBytes(file.image, at, bytes);
}

// Input number (1-based) -> its four record bytes.
inline void putInput(SchemeFileContents& file, int number, SignalRecord record) {
    record.storeTo(&file.image.at(SignalRecord::kSize * static_cast<std::size_t>(number - 1)));
}

// Block number (1-based); the block records follow the variant's input records.
inline void putBlock(SchemeFileContents& file, int number, BlockType type,
                     std::initializer_list<std::uint8_t> inputs, SignalRecord output = {}) {
    BlockRecord block;
    block.setType(type);
    std::size_t k = 0;
    for (const std::uint8_t source : inputs) block.blockInputs.at(k++) = {source};
    block.blockOutput = output;
    const std::size_t at = SignalRecord::kSize * static_cast<std::size_t>(file.inputCount()) +
                           BlockRecord::kSize * static_cast<std::size_t>(number - 1);
    block.storeTo(&file.image.at(at));
}

// Every input of the variant counted in processing.
inline void includeAllInProcessing(SchemeFileContents& file) {
    for (int i = 0; i < file.inputCount(); ++i)
        file.image[kProcessingMaskOffset + static_cast<std::size_t>(i / 8)] |=
            static_cast<std::uint8_t>(1 << (i % 8));
}

}  // namespace dun7::test
