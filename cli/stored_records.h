/*
 * Reads records straight out of a scheme file's image by offset, with dimensions derived from the
 * file's variant codes. It holds only a reference, so the file contents must outlive it.
 */
#pragma once

#include <cstddef>

#include "model/records.h"
#include "model/variant.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// The records of a scheme file as stored, before any check or repair.
struct StoredScheme {
    const SchemeFileContents& file;
    VariantDimensions dims = deriveDimensions(file.codePart1, file.codePart2);

    int inputCount() const { return dims.inputCount; }
    SignalRecord input(int i) const { return SignalRecord::loadFrom(&file.image[4 * i]); }
    BlockRecord block(int b) const {
        // Blocks follow the inputs: with 10 inputs, block 0 starts at 10 * SignalRecord::kSize.
        const std::size_t at = SignalRecord::kSize * dims.inputCount + BlockRecord::kSize * b;
        return BlockRecord::loadFrom(&file.image[at]);
    }
    bool processing(int i) const {
        // Input i is bit i%8 of byte i/8 in the mask, e.g. input 9 is bit 1 of the second byte.
        return ((file.image[kProcessingMaskOffset + i / 8] >> (i % 8)) & 1) != 0;
    }
    // The masked index is 0-based; the shown device number is 1-based.
    int deviceNumber() const { return (file.deviceByte & kDeviceIndexMask) + 1; }
    bool externalAck() const { return (file.deviceByte & kExternalAckBit) != 0; }
};

}  // namespace dun7::ctl
