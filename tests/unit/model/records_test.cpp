/*
 * Pins down the bit layout of the stored records: the signal and delay bytes of SignalRecord, the
 * nine-byte BlockRecord with its BlockInput source bytes, and how a stored block type byte maps to
 * BlockType.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "model/block_type.h"
#include "model/records.h"
#include "record_printers.h"

namespace dun7 {
namespace {

TEST(SignalRecord, DecodesTheFieldsOfStoredBytes) {
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        SignalType type;
        int cell, units, seconds;
        bool normallyOpen, tens, blocking;
    };
    // In the signal byte, the top two bits give the type (00 None, 01 Warning, 10 Alarm, 11
    // Indication), bit 5 is normally open, and the low five bits are the cell. In the delay byte,
    // bit 7 is blocking, bit 6 is tens, and the low six bits are units. Seconds are the units,
    // times ten when tens is set, so 0x46 gives 6 × 10 = 60.
    const Case cases[] = {
        {{0x65, 0, 0, 0x85}, SignalType::Warning, 5, 5, 5, true, false, true},
        {{0x9F, 0, 0, 0x46}, SignalType::Alarm, 31, 6, 60, false, true, false},
        {{0xC1, 0, 0, 0x3C}, SignalType::Indication, 1, 60, 60, false, false, false},
        {{0x20, 0, 0, 0xC0}, SignalType::None, 0, 0, 0, true, true, true},
    };
    for (const auto& c : cases) {
        const SignalRecord r = SignalRecord::loadFrom(c.bytes.data());
        SCOPED_TRACE(testing::Message() << "signal byte " << int(r.signalByte));
        EXPECT_EQ(r.signalType(), c.type);
        EXPECT_EQ(r.cellNumber(), c.cell);
        EXPECT_EQ(r.normallyOpen(), c.normallyOpen);
        EXPECT_EQ(r.delayUnits(), c.units);
        EXPECT_EQ(r.delayTens(), c.tens);
        EXPECT_EQ(r.blocking(), c.blocking);
        EXPECT_EQ(r.delaySeconds(), c.seconds);
    }
}

TEST(SignalRecord, SettersChangeOnlyTheirOwnBits) {
    // Every bit starts set, so each setter shows only through the bits it clears: Warning leaves
    // 0x7F, and cell 0 then leaves 0x60.
    SignalRecord r{0xFF, 0x12, 0x34, 0xFF};
    r.setSignalType(SignalType::Warning);
    EXPECT_EQ(r.signalByte, 0x7F);
    r.setCellNumber(0);
    EXPECT_EQ(r.signalByte, 0x60);
    r.setNormallyOpen(false);
    EXPECT_EQ(r.signalByte, 0x40);
    r.setCellNumber(33);  // wider than the field: cut, neighbours kept
    // 33 keeps only its low five bits, 1, and bit 6 stays as it was.
    EXPECT_EQ(r.signalByte, 0x41);
    r.setDelayUnits(0);
    EXPECT_EQ(r.delayByte, 0xC0);
    r.setBlocking(false);
    EXPECT_EQ(r.delayByte, 0x40);
    r.setDelayTens(false);
    r.setDelayUnits(60);
    EXPECT_EQ(r.delayByte, 0x3C);
    EXPECT_EQ(r.relayMask1, 0x12);
    EXPECT_EQ(r.relayMask2, 0x34);
}

TEST(BlockRecord, KeepsItsNineBytesInOrder) {
    // The layout is a type byte, four input source bytes, then the four bytes of the output
    // record. 0x82 is an Alarm at cell 2, and delay 0x4A is ten units with tens set, 100 seconds.
    const std::array<std::uint8_t, 9> bytes{0x11, 0xC3, 0x05, 0x80, 0x00, 0x82, 0x01, 0x02, 0x4A};
    const BlockRecord r = BlockRecord::loadFrom(bytes.data());
    EXPECT_EQ(r.blockType, 0x11);
    EXPECT_TRUE(r.blockInputs[0].direct());
    EXPECT_TRUE(r.blockInputs[0].fromBlock());
    EXPECT_EQ(r.blockInputs[0].number(), 3);
    EXPECT_FALSE(r.blockInputs[1].direct());
    EXPECT_FALSE(r.blockInputs[1].fromBlock());
    EXPECT_EQ(r.blockInputs[1].number(), 5);
    EXPECT_EQ(r.blockInputs[2].number(), 0);
    EXPECT_EQ(r.blockOutput.signalType(), SignalType::Alarm);
    EXPECT_EQ(r.blockOutput.cellNumber(), 2);
    EXPECT_EQ(r.blockOutput.delaySeconds(), 100);

    std::array<std::uint8_t, 9> stored{};
    r.storeTo(stored.data());
    EXPECT_EQ(stored, bytes);

    // In a source byte, bit 7 is direct, bit 6 is from a block, and the low six bits are the
    // number. Clearing number and direct from 0xFF therefore leaves 0x40.
    BlockInput in{0xFF};
    in.setNumber(0);
    in.setDirect(false);
    EXPECT_EQ(in.sourceByte, 0x40);
}

// A stored type byte is read by its low four bits, and only 1..5 there make a block; the editor
// itself writes just the codes 0..5.
TEST(BlockType, StoredByteReadsByItsLowFourBits) {
    struct Case {
        std::uint8_t stored;
        std::optional<BlockType> exact;  // the code as the editor writes it
        std::optional<BlockType> runs;   // what the block is after a load
    };
    const Case cases[] = {
        {0x00, BlockType::None, std::nullopt},
        {0x01, BlockType::And, BlockType::And},
        {0x04, BlockType::Nor, BlockType::Nor},
        {0x05, BlockType::Hysteresis, BlockType::Hysteresis},
        {0x06, std::nullopt, std::nullopt},
        {0x0F, std::nullopt, std::nullopt},
        {0x10, std::nullopt, std::nullopt},  // not free, but no type either
        {0x11, std::nullopt, BlockType::And},
        {0x35, std::nullopt, BlockType::Hysteresis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type byte " << int(c.stored));
        BlockRecord record;
        record.blockType = c.stored;
        // blockTypeFromCode maps only the exact codes 0..5. blockTypeOf gives a type only for low
        // four bits of 1..5, so 0x35 runs as Hysteresis while 0x00 and 0x10 give no type.
        EXPECT_EQ(blockTypeFromCode(c.stored), c.exact);
        EXPECT_EQ(blockTypeOf(record), c.runs);
        EXPECT_EQ(record.isFree(), c.stored == 0);
    }
}

}  // namespace
}  // namespace dun7
