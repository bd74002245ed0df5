/*
 * Converts between a Scheme and its fixed-size byte image, with the same layout in both
 * directions. The inputCount signal records start at byte 0, and the eight block records follow
 * them, so their offset depends on the variant. The processing mask holds one bit per input at
 * kProcessingMaskOffset. The device byte packs the index, the acknowledgement bit and the spare
 * bits.
 */
#include "model/scheme_image.h"

#include <cstddef>

namespace dun7 {
namespace {

// The dimensions come from the variant table: N <= 32, so the records end at byte 199.
std::size_t blocksOffset(const Scheme& scheme) {
    // With 24 inputs, for example, the block records start at 24 * SignalRecord::kSize.
    return SignalRecord::kSize * static_cast<std::size_t>(scheme.inputCount());
}

}  // namespace

Scheme schemeFromImage(VariantCode code, const Image& image) {
    Scheme scheme;
    scheme.code = code;
    const int n = scheme.inputCount();
    for (int i = 0; i < n; ++i)
        scheme.inputs[i] = SignalRecord::loadFrom(&image[SignalRecord::kSize * i]);
    const std::size_t blocksAt = blocksOffset(scheme);
    for (std::size_t b = 0; b < kBlockCount; ++b)
        scheme.blocks[b] = BlockRecord::loadFrom(&image[blocksAt + BlockRecord::kSize * b]);
    for (int bit = 0; bit < kMaxInputCount; ++bit)
        scheme.processing[bit] = ((image[kProcessingMaskOffset + bit / 8] >> (bit % 8)) & 1) != 0;
    const std::uint8_t deviceByte = image[kDeviceByteOffset];
    scheme.deviceIndex = deviceByte & kDeviceIndexMask;
    scheme.externalAck = (deviceByte & kExternalAckBit) != 0;
    // The spare bits are kept so that imageOf writes them back; markSaved and markWritten clear
    // them.
    scheme.deviceByteSpare = deviceByte & Scheme::kDeviceByteSpareBits;
    return scheme;
}

Image imageOf(const Scheme& scheme) {
    // Value-initialised, so the gap bytes are zero and the mask can be built with |= alone.
    Image image{};
    const int n = scheme.inputCount();
    for (int i = 0; i < n; ++i) scheme.inputs[i].storeTo(&image[SignalRecord::kSize * i]);
    const std::size_t blocksAt = blocksOffset(scheme);
    for (std::size_t b = 0; b < kBlockCount; ++b)
        scheme.blocks[b].storeTo(&image[blocksAt + BlockRecord::kSize * b]);
    for (int bit = 0; bit < kMaxInputCount; ++bit)
        if (scheme.processing[bit])
            image[kProcessingMaskOffset + bit / 8] |= static_cast<std::uint8_t>(1 << (bit % 8));
    image[kDeviceByteOffset] = static_cast<std::uint8_t>(
        (scheme.deviceIndex & kDeviceIndexMask) | (scheme.externalAck ? kExternalAckBit : 0) |
        (scheme.deviceByteSpare & Scheme::kDeviceByteSpareBits));
    return image;
}

}  // namespace dun7
