/*
 * Converts between a decoded file and the Scheme value. schemeFromFile puts the header's device
 * byte into the image, builds the records from it, repairs them, and copies the labels over the
 * result. fileOf goes the other way: it rebuilds the device byte without its spare bits and writes
 * the same byte into the header and the image. It also writes blanks for an input label that reads
 * "(null)". repairsOnLoad runs the same open to collect only its repair notes.
 */
#include "schemefile/scheme_value_file.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/scheme_image.h"
#include "model/scheme_repair.h"
#include "model/variant.h"

namespace dun7 {
namespace {

// What an input label reads after it went missing on the way to the file.
constexpr const char* kLostLabel = "(null)";

}  // namespace

LoadedScheme schemeFromFile(const SchemeFileContents& contents) {
    Image image = contents.image;
    // The header byte, not the image's own byte, decides the device number and external
    // acknowledgement.
    image[kDeviceByteOffset] = contents.deviceByte;
    RepairedScheme repaired =
        repairScheme(schemeFromImage({contents.codePart1, contents.codePart2}, image));

    Scheme& scheme = repaired.scheme;
    // Copies at most the variant's input count, with a negative count taken as zero; inputs beyond
    // the labels present keep what the scheme was built with.
    const std::size_t inputs = std::min(static_cast<std::size_t>(std::max(scheme.inputCount(), 0)),
                                        contents.labels.inputs.size());
    std::copy_n(contents.labels.inputs.begin(), inputs, scheme.inputLabels.begin());
    std::copy(contents.labels.outputs.begin(), contents.labels.outputs.end(),
              scheme.outputLabels.begin());
    return {std::move(repaired.scheme), std::move(repaired.notes)};
}

SchemeFileContents fileOf(const Scheme& scheme) {
    Scheme saved = scheme;
    // With the spare bits zeroed, imageOf builds the device byte from the device number and
    // acknowledgement alone.
    saved.deviceByteSpare = 0;
    const Image image = imageOf(saved);

    SchemeFileContents contents;
    contents.codePart1 = scheme.code.part1;
    contents.codePart2 = scheme.code.part2;
    // The same byte goes into the header and into the image.
    contents.deviceByte = image[kDeviceByteOffset];
    contents.image = image;
    const int n = std::max(scheme.inputCount(), 0);
    contents.labels.inputs.assign(scheme.inputLabels.begin(), scheme.inputLabels.begin() + n);
    for (std::string& label : contents.labels.inputs)
        if (label == kLostLabel) label = std::string(Scheme::kLabelChars, ' ');
    std::copy(scheme.outputLabels.begin(), scheme.outputLabels.end(),
              contents.labels.outputs.begin());
    return contents;
}

std::vector<std::string> repairsOnLoad(const SchemeFileContents& contents) {
    // A code that is no variant is refused before anything is laid out, so nothing is repaired.
    if (!isValidVariant(contents.codePart1, contents.codePart2)) return {};
    return schemeFromFile(contents).repairs;
}

}  // namespace dun7
