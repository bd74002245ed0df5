#pragma once

#include <array>
#include <cstdint>

#include "model/records.h"
#include "model/scheme.h"
#include "model/variant.h"

namespace dun7 {

using Image = std::array<std::uint8_t, kImageSize>;

// The scheme an image holds for a variant code: the records of the code's inputs, the eight
// block records after them, the processing mask and the device byte (byte 204). Labels are ten
// blanks: an image carries none. Taken as it comes, unchecked (repairScheme follows a load).
// For a code that is no variant the scheme has no inputs and the blocks are read from byte 0.
// A scheme file carries the device byte in its header too; its loader puts that into byte 204
// first, as the model's file load does.
Scheme schemeFromImage(VariantCode code, const Image& image);

// The image a device and a scheme file hold for the scheme: records and mask as the scheme has
// them, zero fill, and the device byte from deviceIndex, externalAck and the spare bits.
Image imageOf(const Scheme& scheme);

}  // namespace dun7
