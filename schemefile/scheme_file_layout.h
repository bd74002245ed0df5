#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/records.h"

namespace dun7 {

// The ".dun" scheme file: a four-byte header (a zero byte, the two parts of the variant code,
// the device byte), the configuration image, then the text labels of the N inputs in input
// order and of the 16 relay outputs. Nothing in it says how long it is or whether it is intact;
// its length follows from the variant code in the header.
namespace scheme_file {
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kCodePart1Offset = 1;
inline constexpr std::size_t kCodePart2Offset = 2;
inline constexpr std::size_t kHeaderDeviceByteOffset = 3;
inline constexpr std::size_t kImageOffset = kHeaderSize;
inline constexpr std::size_t kInputLabelsOffset = kImageOffset + kImageSize;  // 209
// Outputs 1..8 of "МР №1", then outputs 1..8 of "МР №2", whatever modules the variant has.
inline constexpr std::size_t kOutputLabelCount = 16;
inline constexpr std::size_t kLabelSize = 10;
inline constexpr std::size_t kFixedSize =
    kInputLabelsOffset + kOutputLabelCount * kLabelSize;               // 369
inline constexpr std::size_t kMaxSize = kFixedSize + 32 * kLabelSize;  // 689

constexpr std::size_t sizeFor(int inputCount) {
    return kFixedSize + static_cast<std::size_t>(inputCount) * kLabelSize;
}
}  // namespace scheme_file

// Labels as the grid holds them, in UTF-8: inputs by input number (not by grid slot), outputs
// 1..8 of "МР №1" then 1..8 of "МР №2".
struct SchemeLabels {
    std::vector<std::string> inputs;
    std::array<std::string, scheme_file::kOutputLabelCount> outputs;

    // What a freshly created configuration shows: ten blanks everywhere.
    static SchemeLabels blank(int inputCount);
};

// The bytes after the zero that ends each short label where they are not blanks (labelPadding in
// schemefile/label_entry.h), indexed as SchemeLabels; empty everywhere in what the programmer
// writes. Kept so that a file can be rebuilt byte for byte from its decoded form.
struct SchemeLabelPadding {
    std::vector<std::vector<std::uint8_t>> inputs;
    std::array<std::vector<std::uint8_t>, scheme_file::kOutputLabelCount> outputs;
};

// Everything a scheme file holds, decoded; values as stored.
struct SchemeFileContents {
    std::int32_t codePart1 = 0;
    std::int32_t codePart2 = 0;
    std::uint8_t deviceByte = 0;  // header byte 3; it replaces image byte 204 on loading
    std::array<std::uint8_t, kImageSize> image{};
    SchemeLabels labels;
    SchemeLabelPadding labelPadding;

    int inputCount() const;
};

// The file's bytes; the header's device byte is written as given. Input labels beyond the
// variant's input count are ignored, missing ones are written as ten blanks; padding that does
// not fit its label is left out.
std::vector<std::uint8_t> encodeSchemeFile(const SchemeFileContents& contents);

// Decodes a file. Refuses (nothing) a variant code that is none of the fourteen variants and a
// file shorter than that variant's layout; bytes beyond the layout are ignored.
std::optional<SchemeFileContents> decodeSchemeFile(std::span<const std::uint8_t> bytes);

}  // namespace dun7
