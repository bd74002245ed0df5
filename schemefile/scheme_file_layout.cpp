/*
 * Turns decoded scheme contents into the bytes of a ".dun" file and back again. encodeSchemeFile
 * writes the header and the image, then one label entry per input of the variant and sixteen
 * output entries. A label the contents lack is written as ten blanks. decodeSchemeFile reads the
 * variant code first and checks the length that code needs before it reads any entry. It keeps
 * each entry's padding beside its text, so encoding the result rebuilds the same bytes.
 */
#include "schemefile/scheme_file_layout.h"

#include <algorithm>

#include "model/variant.h"
#include "schemefile/label_entry.h"

namespace dun7 {
namespace {

// Written for each input label the contents do not hold; it also fills every label of a blank
// configuration.
const std::string kTenBlanks(scheme_file::kLabelSize, ' ');

// Appends one encoded label entry; a null label writes ten blanks, and an empty padding span adds
// no padding bytes.
void putLabel(std::vector<std::uint8_t>& out, const std::string* label,
              std::span<const std::uint8_t> padding) {
    const LabelEntry entry = encodeLabel(label ? *label : kTenBlanks, padding);
    out.insert(out.end(), entry.begin(), entry.end());
}

// An empty span when the padding list is shorter than `i`, as it is for contents built without
// padding, so those entries get no padding.
std::span<const std::uint8_t> paddingAt(const std::vector<std::vector<std::uint8_t>>& padding,
                                        std::size_t i) {
    return i < padding.size() ? std::span<const std::uint8_t>(padding[i])
                              : std::span<const std::uint8_t>();
}

// Takes a fixed-size entry at byte `at`; decodeSchemeFile has checked the length against sizeFor
// before any entry is taken.
std::span<const std::uint8_t, kLabelEntrySize> entryAt(std::span<const std::uint8_t> bytes,
                                                       std::size_t at) {
    return bytes.subspan(at).first<kLabelEntrySize>();
}

}  // namespace

SchemeLabels SchemeLabels::blank(int inputCount) {
    SchemeLabels labels;
    // A negative count gives no input labels rather than a huge vector.
    labels.inputs.assign(static_cast<std::size_t>(std::max(inputCount, 0)), kTenBlanks);
    labels.outputs.fill(kTenBlanks);
    return labels;
}

int SchemeFileContents::inputCount() const {
    // The count follows from the two code parts alone, so encoding and decoding agree on the
    // layout.
    return deriveDimensions(codePart1, codePart2).inputCount;
}

std::vector<std::uint8_t> encodeSchemeFile(const SchemeFileContents& contents) {
    // For 8 inputs, sizeFor gives 369 + 8 * 10 = 449 bytes, which the reserve holds exactly.
    const int n = contents.inputCount();
    std::vector<std::uint8_t> out;
    out.reserve(scheme_file::sizeFor(n));
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(contents.codePart1));
    out.push_back(static_cast<std::uint8_t>(contents.codePart2));
    out.push_back(contents.deviceByte);
    out.insert(out.end(), contents.image.begin(), contents.image.end());
    const std::vector<std::string>& inputs = contents.labels.inputs;
    // Exactly n input entries: labels past n are dropped, and missing labels and padding fall back
    // to blanks and no padding.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        putLabel(out, i < inputs.size() ? &inputs[i] : nullptr,
                 paddingAt(contents.labelPadding.inputs, i));
    // All sixteen output entries are written for every variant.
    for (std::size_t k = 0; k < scheme_file::kOutputLabelCount; ++k)
        putLabel(out, &contents.labels.outputs[k], contents.labelPadding.outputs[k]);
    return out;
}

std::optional<SchemeFileContents> decodeSchemeFile(std::span<const std::uint8_t> bytes) {
    using namespace scheme_file;
    // Too short even for the header: the code parts cannot be read.
    if (bytes.size() < kHeaderSize) return std::nullopt;
    SchemeFileContents contents;
    contents.codePart1 = bytes[kCodePart1Offset];
    contents.codePart2 = bytes[kCodePart2Offset];
    // A code that is no variant is refused here, before inputCount derives dimensions from it.
    if (!isValidVariant(contents.codePart1, contents.codePart2)) return std::nullopt;
    const int n = contents.inputCount();
    // For 32 inputs, the file must hold 369 + 320 = 689 bytes, which is kMaxSize.
    if (bytes.size() < sizeFor(n)) return std::nullopt;

    // The header's device byte is kept apart from the image; the image is copied as stored.
    contents.deviceByte = bytes[kHeaderDeviceByteOffset];
    std::copy_n(bytes.begin() + kImageOffset, kImageSize, contents.image.begin());
    contents.labels.inputs.reserve(static_cast<std::size_t>(n));
    contents.labelPadding.inputs.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Input i's entry starts at 209 + 10 * i.
        const auto entry = entryAt(bytes, kInputLabelsOffset + i * kLabelSize);
        contents.labels.inputs.push_back(decodeLabel(entry));
        contents.labelPadding.inputs.push_back(labelPadding(entry));
    }
    // Outputs follow the last input: with 8 inputs they start at 209 + 80 = 289.
    const std::size_t outputsAt = kInputLabelsOffset + n * kLabelSize;
    for (std::size_t k = 0; k < kOutputLabelCount; ++k) {
        const auto entry = entryAt(bytes, outputsAt + k * kLabelSize);
        contents.labels.outputs[k] = decodeLabel(entry);
        contents.labelPadding.outputs[k] = labelPadding(entry);
    }
    return contents;
}

}  // namespace dun7
