/*
 * Converts between the device's byte image and the class's slot records, block records and
 * processing flags. deriveDimensions fills the variant's counts from the two code parts, and it
 * has to run before unpacking or packing, because inputCount_ decides how many input records come
 * before the block records. unpackImage reads the image into records and flags, packedImage writes
 * the same layout back, and rebuildProcessingMask folds the flags into the mask after any flag
 * change.
 */
#include <algorithm>

#include "model/prog_dun_class.h"

namespace dun7 {

void TProgDunClass::deriveDimensions() {
    const VariantDimensions d = dun7::deriveDimensions(codePart1_, codePart2_);
    inputCount_ = d.inputCount;
    relayInputCount_ = d.relayInputCount;
    relay1Outputs_ = d.relay1Outputs;
    relay2Outputs_ = d.relay2Outputs;
    cellCount_ = d.cellCount;
    relayCode_ = d.relayCode;
}

VariantDimensions TProgDunClass::dimensions() const {
    return {inputCount_, cellCount_, relayInputCount_, relay1Outputs_, relay2Outputs_, relayCode_};
}

int TProgDunClass::slotOfInput(int inputIndex) const {
    return dun7::slotOfInput(dimensions(), inputIndex);
}

int TProgDunClass::inputOfSlot(int slot) const {
    return dun7::inputOfSlot(dimensions(), slot);
}

// The dimensions come only from the variant table, so N <= 32 and the input and block records
// end at byte 199 at the latest; for an unknown variant N is 0 and only the blocks are copied.
void TProgDunClass::unpackImage() {
    // Input records sit back to back, four bytes each, in input order. Each goes to the slot that
    // slotOfInput gives it, so the grid order can differ from the image order.
    for (int i = 0; i < inputCount_; ++i)
        slotRecords[slotOfInput(i)] = SignalRecord::loadFrom(&image[4 * i]);
    // The block records start right after the last input record, so their offset moves with the
    // variant: with 8 inputs they begin at 8 * SignalRecord::kSize.
    const std::size_t blocksAt = SignalRecord::kSize * inputCount_;
    for (std::size_t b = 0; b < kBlockCount; ++b)
        blockRecords[b] = BlockRecord::loadFrom(&image[blocksAt + BlockRecord::kSize * b]);
    std::copy_n(&image[kProcessingMaskOffset], kProcessingMaskSize, processingMask.begin());
    // Bit b of the mask is bit b % 8 of byte b / 8, so input 10 reads bit 2 of byte 1.
    for (int bit = 0; bit < kMaxInputCount; ++bit)
        processingFlags[bit] = (processingMask[bit / 8] >> (bit % 8)) & 1;
}

void TProgDunClass::packImage() {
    image = packedImage();
}

std::array<std::uint8_t, kImageSize> TProgDunClass::packedImage() const {
    // The image starts from zeros, so bytes that no record or mask covers come out as zero.
    std::array<std::uint8_t, kImageSize> packed{};
    for (int i = 0; i < inputCount_; ++i) slotRecords[slotOfInput(i)].storeTo(&packed[4 * i]);
    const std::size_t blocksAt = SignalRecord::kSize * inputCount_;
    for (std::size_t b = 0; b < kBlockCount; ++b)
        blockRecords[b].storeTo(&packed[blocksAt + BlockRecord::kSize * b]);
    std::copy_n(processingMask.begin(), kProcessingMaskSize, &packed[kProcessingMaskOffset]);
    // The device byte comes from the working copy, not from image.
    packed[kDeviceByteOffset] = workingDeviceByte_;
    return packed;
}

void TProgDunClass::rebuildProcessingMask() {
    processingMask.fill(0);
    // This is the reverse of the expansion in unpackImage. Only a flag equal to exactly 1 sets its
    // bit.
    for (int bit = 0; bit < kMaxInputCount; ++bit)
        if (processingFlags[bit] == 1)
            processingMask[bit / 8] =
                static_cast<std::uint8_t>(processingMask[bit / 8] | (1 << (bit % 8)));
}

void TProgDunClass::setNormallyOpen(int slot, std::uint8_t value) {
    if (slot < 0 || slot >= kSlotCount) return;
    record_bits::set(slotRecords[slot].signalByte, SignalRecord::kNormallyOpenBit, value);
}

SignalType TProgDunClass::signalTypeOf(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return SignalType::None;
    return slotRecords[slot].signalType();
}

void TProgDunClass::setDeviceByte(std::uint8_t value) {
    workingDeviceByte_ = value;
    image[kDeviceByteOffset] = value;
}

}  // namespace dun7
