#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dun7 {

// The configuration image: the one 205-byte block a device holds and a scheme file stores.
// Input records come first, then the function-block records, then zero fill up to the
// processing mask; where the block records start depends on the variant's input count.
inline constexpr std::size_t kImageSize = 205;
inline constexpr std::size_t kProcessingMaskOffset = 200;
inline constexpr std::size_t kProcessingMaskSize = 4;
inline constexpr std::size_t kDeviceByteOffset = 204;

// Device byte: device number - 1 in the low five bits, external acknowledgement in bit 5.
inline constexpr std::uint8_t kDeviceIndexMask = 0x1F;
inline constexpr std::uint8_t kExternalAckBit = 0x20;
// Devices are numbered 1..31 on the line. The five bits can also hold 31, which names no
// device: a device given that number answers no address a request can carry.
inline constexpr std::int32_t kLastDeviceIndex = 30;

namespace record_bits {
// Writes value into the bits of mask and keeps the other bits of the byte.
inline void set(std::uint8_t& byte, std::uint8_t mask, int value) {
    byte = static_cast<std::uint8_t>((byte & ~mask) | (value & mask));
}
}  // namespace record_bits

// Signal type of a signal record, held in the two top bits of its signal byte. Every two-bit
// value is a type, so any stored byte reads as one.
enum class SignalType : std::uint8_t {
    None = 0,
    Warning = 1,     // "пред.", yellow
    Alarm = 2,       // "авар.", red
    Indication = 3,  // "инд.", lime green
};

// The type of a two-bit code: the field of a signal byte, or an item of the signalling dialog.
constexpr SignalType signalTypeFromCode(int code) {
    return static_cast<SignalType>(code & 0x03);
}

constexpr std::uint8_t signalTypeCode(SignalType type) {
    return static_cast<std::uint8_t>(type);
}

// Four bytes describing what one input (or one function-block output) does: its signalling
// cell on the light board, the relay outputs it switches, and its delay.
struct SignalRecord {
    static constexpr std::size_t kSize = 4;

    static constexpr std::uint8_t kSignalTypeMask = 0xC0;
    static constexpr std::uint8_t kNormallyOpenBit = 0x20;
    static constexpr std::uint8_t kCellNumberMask = 0x1F;
    static constexpr std::uint8_t kDelayUnitsMask = 0x3F;
    static constexpr std::uint8_t kDelayTensBit = 0x40;
    static constexpr std::uint8_t kBlockingBit = 0x80;

    std::uint8_t signalByte = 0;
    std::uint8_t relayMask1 = 0;  // bit k: output k+1 of relay module 1
    std::uint8_t relayMask2 = 0;  // bit k: output k+1 of relay module 2
    std::uint8_t delayByte = 0;

    SignalType signalType() const { return signalTypeFromCode(signalByte >> 6); }
    bool normallyOpen() const { return (signalByte & kNormallyOpenBit) != 0; }
    int cellNumber() const { return signalByte & kCellNumberMask; }
    int delayUnits() const { return delayByte & kDelayUnitsMask; }
    bool delayTens() const { return (delayByte & kDelayTensBit) != 0; }
    bool blocking() const { return (delayByte & kBlockingBit) != 0; }
    int delaySeconds() const { return delayTens() ? delayUnits() * 10 : delayUnits(); }

    // Setters keep every other bit of the byte and cut the value to the field's width.
    void setSignalType(SignalType type) {
        record_bits::set(signalByte, kSignalTypeMask, signalTypeCode(type) << 6);
    }
    void setNormallyOpen(bool on) { record_bits::set(signalByte, kNormallyOpenBit, on ? 0xFF : 0); }
    void setCellNumber(int cell) { record_bits::set(signalByte, kCellNumberMask, cell); }
    void setDelayUnits(int units) { record_bits::set(delayByte, kDelayUnitsMask, units); }
    void setDelayTens(bool on) { record_bits::set(delayByte, kDelayTensBit, on ? 0xFF : 0); }
    void setBlocking(bool on) { record_bits::set(delayByte, kBlockingBit, on ? 0xFF : 0); }

    void storeTo(std::uint8_t* out) const {
        out[0] = signalByte;
        out[1] = relayMask1;
        out[2] = relayMask2;
        out[3] = delayByte;
    }
    static SignalRecord loadFrom(const std::uint8_t* in) { return {in[0], in[1], in[2], in[3]}; }

    bool operator==(const SignalRecord&) const = default;
};

// Function-block types as the editor writes them into the type byte. A stored byte may hold
// other values: the check after a load looks only at its low four bits (model/block_type.h).
enum class BlockType : std::uint8_t {
    None = 0,        // a free block
    And = 1,         // "И"
    Nand = 2,        // "И-НЕ"
    Or = 3,          // "ИЛИ"
    Nor = 4,         // "ИЛИ-НЕ"
    Hysteresis = 5,  // "ГСТ", two inputs
};

constexpr std::uint8_t blockTypeCode(BlockType type) {
    return static_cast<std::uint8_t>(type);
}

// One input of a function block: where its signal comes from. Number 0 means not connected.
struct BlockInput {
    static constexpr std::uint8_t kDirectBit = 0x80;
    static constexpr std::uint8_t kFromBlockBit = 0x40;
    static constexpr std::uint8_t kNumberMask = 0x3F;

    std::uint8_t sourceByte = 0;

    bool direct() const { return (sourceByte & kDirectBit) != 0; }  // "прямой", else inverted
    bool fromBlock() const { return (sourceByte & kFromBlockBit) != 0; }  // "выход ФБ", else input
    int number() const { return sourceByte & kNumberMask; }  // input 1..N or block 1..8

    void setDirect(bool on) { record_bits::set(sourceByte, kDirectBit, on ? 0xFF : 0); }
    void setFromBlock(bool on) { record_bits::set(sourceByte, kFromBlockBit, on ? 0xFF : 0); }
    void setNumber(int number) { record_bits::set(sourceByte, kNumberMask, number); }

    bool operator==(const BlockInput&) const = default;
};

inline constexpr std::size_t kBlockInputCount = 4;

// Nine bytes: type, four input sources, and a signal record for the block's output.
struct BlockRecord {
    static constexpr std::size_t kSize = 9;

    std::uint8_t blockType = 0;  // as stored, which may be no BlockType
    std::array<BlockInput, kBlockInputCount> blockInputs{};
    SignalRecord blockOutput{};

    // Only a zero type byte frees a block; whatever its other bytes hold then means nothing.
    bool isFree() const { return blockType == blockTypeCode(BlockType::None); }
    void setType(BlockType type) { blockType = blockTypeCode(type); }

    void storeTo(std::uint8_t* out) const {
        out[0] = blockType;
        for (std::size_t k = 0; k < kBlockInputCount; ++k) out[1 + k] = blockInputs[k].sourceByte;
        blockOutput.storeTo(out + 1 + kBlockInputCount);
    }
    static BlockRecord loadFrom(const std::uint8_t* in) {
        BlockRecord record;
        record.blockType = in[0];
        for (std::size_t k = 0; k < kBlockInputCount; ++k) record.blockInputs[k] = {in[1 + k]};
        record.blockOutput = SignalRecord::loadFrom(in + 1 + kBlockInputCount);
        return record;
    }

    bool operator==(const BlockRecord&) const = default;
};

inline constexpr std::size_t kBlockCount = 8;
inline constexpr std::size_t kBlockRecordsSize = kBlockCount * BlockRecord::kSize;  // 72

}  // namespace dun7
