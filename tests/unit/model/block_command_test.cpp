/*
 * Tests the function-block command of TProgDunClass. beginBlock picks the block to create or
 * correct and fills a BlockForm; applyBlock then takes the edited form plus four entry fields
 * holding the typed input numbers, and writes, draws or deletes the block. The fixture loads
 * blocks the way a scheme load leaves them and runs the command as the dialog would. It then reads
 * back the block records, blockCount, the selection, the message boxes and the SchemeRig grid.
 * Each test starts from rig.create(12, 4), and tests that loop over cases call SetUp again to
 * start afresh.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::FakeEntryField;
using test::SchemeRig;

// Message texts applyBlock shows for a rejected input number, spaces included, once for each
// faulty row.
constexpr const char* kInputError = " Ошибка ввода ";
constexpr const char* kNotProgrammed = " ФБ с указ. № не запрограммирован";

// One input row of the dialog as the operator leaves it.
struct Entry {
    int mode = 0;
    int source = 0;
    const char* number = "0";
};

// Variant 12/4: 16 inputs, 12 cells, relay module 1 with 4 outputs.
class BlockCommand : public ::testing::Test {
protected:
    SchemeRig rig;
    TProgDunClass& m = rig.model;
    TProgDunClass::BlockForm form;  // as the dialog was filled
    // The typed number of each input row; applyBlock reads them and, after an input error, resets
    // them to "00".
    std::array<FakeEntryField, kBlockInputCount> fields;

    void SetUp() override { rig.create(12, 4); }

    // Block b as a load leaves it: counted, drawn, not selected.
    void program(int b, BlockType type, std::array<std::uint8_t, kBlockInputCount> inputs = {}) {
        m.blockRecords[b].setType(type);
        for (std::size_t k = 0; k < kBlockInputCount; ++k)
            m.blockRecords[b].blockInputs[k].sourceByte = inputs[k];
        ++m.blockCount;
        m.showBlock(b);
        m.showBlockInputUse();
    }

    // The command with the dialog closed on `type` and `entries`; false when it was refused.
    bool command(BlockType type, std::array<Entry, kBlockInputCount> entries = {}) {
        rig.ui.boxes.clear();
        // beginBlock returns nonzero when it refuses. Because the boxes were cleared above, the
        // refusal's message is then the only one left.
        if (m.beginBlock(form)) return false;
        // Only the type and each row's mode and source are overwritten. The rest of the form stays
        // as beginBlock filled it, and the number goes into the field, not the form.
        TProgDunClass::BlockForm closed = form;
        closed.blockType = type;
        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
            closed.inputs[k].mode = entries[k].mode;
            closed.inputs[k].source = entries[k].source;
            fields[k].setText(entries[k].number);
        }
        m.applyBlock(closed, {&fields[0], &fields[1], &fields[2], &fields[3]});
        return true;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : rig.ui.boxes) texts.push_back(box.text);
        return texts;
    }

    std::array<std::uint8_t, kBlockInputCount> inputBytes(int b) const {
        std::array<std::uint8_t, kBlockInputCount> bytes{};
        for (std::size_t k = 0; k < kBlockInputCount; ++k)
            bytes[k] = m.blockRecords[b].blockInputs[k].sourceByte;
        return bytes;
    }
};

// The first free record in index order is created: with 0 and 2 programmed, block 1 is chosen.
// Creation selects the block, drops the input-slot selection made by the click on input number 5
// and restores that panel's colour. It also counts the block at once and marks the scheme
// modified. The form shows the 1-based number and no type yet.
TEST_F(BlockCommand, CreatesTheFirstFreeBlockSelectedAndCounted) {
    struct Case {
        std::vector<int> programmed;
        int created;
    };
    for (const Case& c : {Case{{}, 0}, Case{{0, 1}, 2}, Case{{0, 2}, 1}}) {
        SetUp();
        for (const int b : c.programmed) program(b, BlockType::And);
        m.clickGrid(TProgDunClass::GridClickKind::InputNumber, 5);
        const int countBefore = m.blockCount;
        m.modified = 0;

        ASSERT_FALSE(m.beginBlock(form));
        EXPECT_EQ(form.block, c.created);
        EXPECT_EQ(form.modeWord, "создание");
        EXPECT_EQ(form.number, std::to_string(c.created + 1));
        EXPECT_EQ(form.blockType, BlockType::None);
        EXPECT_EQ(m.selectedBlock, c.created);
        EXPECT_EQ(m.selectedSlot, -1);
        EXPECT_EQ(rig.grid.numberPanels[5].background, colour::kButtonFace);
        EXPECT_EQ(rig.grid.blockNumberPanels[c.created].background, colour::kAqua);
        EXPECT_EQ(m.blockCount, countBefore + 1);
        EXPECT_EQ(m.modified, 1);
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
}

// Correcting a programmed block fills each row from its source byte: 0x83 gives mode 1, source 0,
// number 3, and 0x41 gives mode 0, source 1, number 1. A hysteresis block enables only its first
// two rows, and the disabled rows show number 0. The count is unchanged.
TEST_F(BlockCommand, SelectedBlockIsCorrectedWithItsInputsInTheDialog) {
    program(0, BlockType::And);
    program(1, BlockType::Hysteresis, {0x83, 0x41, 0x85, 0x00});
    m.clickGrid(TProgDunClass::GridClickKind::BlockNumber, 1);

    ASSERT_FALSE(m.beginBlock(form));
    EXPECT_EQ(form.block, 1);
    EXPECT_EQ(form.modeWord, "коррекция");
    EXPECT_EQ(form.number, "2");
    EXPECT_EQ(form.blockType, BlockType::Hysteresis);
    EXPECT_EQ(m.blockCount, 2);
    const struct {
        int mode, source;
        const char* number;
        bool enabled;
    } expected[] = {{1, 0, "3", true}, {0, 1, "1", true}, {1, 0, "0", false}, {0, 0, "0", false}};
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form.inputs[k].mode, expected[k].mode);
        EXPECT_EQ(form.inputs[k].source, expected[k].source);
        EXPECT_EQ(form.inputs[k].number, expected[k].number);
        EXPECT_EQ(form.inputs[k].enabled, expected[k].enabled);
    }
}

// A free block reached by its number opens in correction mode but is still counted, taking the
// count from 1 to 2.
TEST_F(BlockCommand, FreeBlockChosenByItsNumberIsCorrectedButCounted) {
    program(0, BlockType::And);
    m.clickGrid(TProgDunClass::GridClickKind::BlockNumber, 2);

    ASSERT_TRUE(command(BlockType::Or));
    EXPECT_EQ(form.block, 2);
    EXPECT_EQ(form.modeWord, "коррекция");
    EXPECT_EQ(m.blockCount, 2);

    // Left free again, it must not take a programmed block off the count.
    m.clickGrid(TProgDunClass::GridClickKind::BlockNumber, 1);
    ASSERT_TRUE(command(BlockType::None));
    EXPECT_EQ(form.modeWord, "коррекция");
    EXPECT_EQ(m.blockCount, 2);
    EXPECT_EQ(m.blockRecords[0].blockType, blockTypeCode(BlockType::And));
}

// A refusal still sets the modified flag. Without a relay module the command stops before the
// selected input slot is cleared.
TEST_F(BlockCommand, RefusalsChangeOnlyTheModifiedFlag) {
    // No relay module: refused before the input selection is touched.
    rig.create(12, 0);
    m.selectedSlot = 3;
    m.modified = 0;
    EXPECT_FALSE(command(BlockType::And));
    EXPECT_EQ(messages(), std::vector<std::string>{"Недоступная функция"});
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(m.selectedSlot, 3);
    EXPECT_EQ(m.modified, 1);

    // All eight programmed and none selected; likewise a count that lost track of one.
    for (const int counted : {8, 7}) {
        SetUp();
        for (int b = 0; b < 8; ++b) program(b, BlockType::Or);
        // With 7 the count is out of step with the eight programmed records, yet the refusal still
        // comes, so the search for a free block goes by the records, not by blockCount.
        m.blockCount = counted;
        m.selectedSlot = 3;
        const auto before = m.blockRecords;
        EXPECT_FALSE(command(BlockType::And));
        EXPECT_EQ(messages(), std::vector<std::string>{"Не задан № ФБ"});
        EXPECT_EQ(m.blockRecords, before);
        EXPECT_EQ(m.blockCount, counted);
        // This refusal clears both selections while leaving the records and the count as they
        // were.
        EXPECT_EQ(m.selectedBlock, -1);
        EXPECT_EQ(m.selectedSlot, -1);
    }
}

// One input-number check: the row settings typed into all four rows of the corrected block, the
// byte each row must store, and the messages each row must raise.
struct NumberCase {
    const char* what;
    int block;  // the block corrected; blocks 1 and 3 are programmed, block 2 is free
    bool externalAck;
    int source;
    const char* number;
    std::uint8_t stored;
    std::vector<std::string> messages;  // per input row

    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }
};

class BlockInputNumbers : public BlockCommand, public ::testing::WithParamInterface<NumberCase> {};

// The same entry goes into every row, so the expected messages are the case's list repeated four
// times, and a rejected number resets each field to "00". The block type is written even when
// numbers are rejected.
TEST_P(BlockInputNumbers, AreCheckedOnEveryInputRow) {
    const NumberCase& c = GetParam();
    program(0, BlockType::And);
    program(2, BlockType::Or);
    if (c.externalAck) m.setExternalAck(true);
    m.clickGrid(TProgDunClass::GridClickKind::BlockNumber, c.block);

    const Entry entry{0, c.source, c.number};
    ASSERT_TRUE(command(BlockType::And, {entry, entry, entry, entry}));
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < kBlockInputCount; ++k)
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(messages(), expected);
    const std::array<std::uint8_t, kBlockInputCount> stored{c.stored, c.stored, c.stored, c.stored};
    EXPECT_EQ(inputBytes(c.block), stored);
    if (!c.messages.empty()) {
        EXPECT_EQ(fields[0].text(), "00");
        EXPECT_EQ(fields[3].text(), "00");
    }
    EXPECT_EQ(m.blockRecords[c.block].blockType, blockTypeCode(BlockType::And));
}

// With source 0 the number names an input from 1 to 16, and 16 is refused once external
// acknowledgement is on. With source 1 it names a programmed block below the one corrected, in
// 1-based numbers. A rejected number stores 0 for an input and 0x40 for a block, keeping only the
// block flag, while "00" with source 1 stores 0x40 without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockInputNumbers,
    ::testing::Values(
        NumberCase{"last input", 0, false, 0, "16", 16, {}},
        NumberCase{"past the inputs", 0, false, 0, "17", 0, {kInputError}},
        NumberCase{"not a number", 0, false, 0, "1a", 0, {kInputError}},
        NumberCase{"acknowledgement input", 0, true, 0, "16", 0, {kInputError}},
        NumberCase{"input before acknowledgement", 0, true, 0, "15", 15, {}},
        NumberCase{"first block has no lower block", 0, false, 1, "1", 0x40, {kInputError}},
        NumberCase{"own output", 2, false, 1, "3", 0x40, {kInputError}},
        NumberCase{"free lower block", 2, false, 1, "2", 0x40, {kInputError, kNotProgrammed}},
        NumberCase{"programmed lower block", 2, false, 1, "1", 0x41, {}},
        NumberCase{"no block", 2, false, 1, "00", 0x40, {}}));

// With block 0 programmed and nothing selected, the command creates block 1. By the stored bytes,
// mode 1 sets 0x80, source 1 adds 0x40 and the number fills the low bits: {1, 0, "3"} gives 0x83
// and {0, 0, "05"} gives 0x05. Rows in mode 0 get an inversion circle, and the row with number 0
// is not drawn.
TEST_F(BlockCommand, WritesAndDrawsTheBlock) {
    program(0, BlockType::And);
    ASSERT_TRUE(command(BlockType::Nand,
                        {Entry{1, 0, "3"}, Entry{0, 1, "1"}, Entry{1, 0, "0"}, Entry{0, 0, "05"}}));
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(m.blockRecords[1].blockType, blockTypeCode(BlockType::Nand));
    EXPECT_EQ(inputBytes(1), (std::array<std::uint8_t, kBlockInputCount>{0x83, 0x41, 0x80, 0x05}));
    EXPECT_EQ(m.blockCount, 2);
    EXPECT_EQ(m.selectedBlock, 1);

    const GridState& g = rig.grid;
    EXPECT_TRUE(g.blockBodies[1].visible);
    EXPECT_EQ(g.blockSymbols[1].picture, GridPicture::AndSymbol);
    EXPECT_TRUE(g.blockOutputCircles[1].visible);
    const struct {
        const char* kind;
        const char* number;
        bool inverse;
        bool shown;
    } drawn[] = {{"усо", "3", false, true},
                 {"фб", "1", true, true},
                 {"", "0", false, false},
                 {"усо", "5", true, true}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Block b's input rows sit at grid index 4 * b + k, so block 1 uses 4 to 7.
        const int input = 4 + k;
        EXPECT_EQ(g.sourceTexts[input].caption, drawn[k].kind);
        EXPECT_EQ(g.sourceNumberTexts[input].caption, drawn[k].number);
        EXPECT_EQ(g.inputCircles[input].visible, drawn[k].inverse);
        EXPECT_EQ(g.sourceTexts[input].visible, drawn[k].shown);
        EXPECT_EQ(g.sourceNumberTexts[input].visible, drawn[k].shown);
        EXPECT_EQ(g.inputLines[input].visible, drawn[k].shown);
    }
    // The inputs and the block that feed a block are marked.
    EXPECT_TRUE(g.tapLines[2].visible);
    EXPECT_TRUE(g.tapLines[4].visible);
    EXPECT_FALSE(g.tapLines[0].visible);
    EXPECT_TRUE(g.feedbackLines[0].visible);
    EXPECT_TRUE(g.panel(GridPanel::PanFB).visible);
    // The scroll position is the new block body's offset within PanFB, less 2.
    EXPECT_EQ(m.blockScrollTop(), g.panel(GridPanel::PanFB).top + g.blockBodies[1].top - 2);

    // Changing it to hysteresis: the symbol changes and the inversion marker goes.
    ASSERT_TRUE(command(BlockType::Hysteresis, {Entry{1, 0, "3"}, Entry{1, 0, "4"}}));
    EXPECT_EQ(m.blockRecords[1].blockType, blockTypeCode(BlockType::Hysteresis));
    // Unset rows fall back to mode 0, source 0, number "0" and store 0, so the third row's line is
    // hidden. As a correction, this leaves the count unchanged.
    EXPECT_EQ(inputBytes(1), (std::array<std::uint8_t, kBlockInputCount>{0x83, 0x84, 0, 0}));
    EXPECT_EQ(g.blockSymbols[1].picture, GridPicture::HysteresisSymbol);
    EXPECT_FALSE(g.blockOutputCircles[1].visible);
    EXPECT_FALSE(g.inputLines[6].visible);
    EXPECT_EQ(m.blockCount, 2);
}

TEST_F(BlockCommand, DeletingDetachesTheBlocksThatTakeItsOutput) {
    // Block 1 is referenced three times: by block 0 through 0x42, by block 4 through 0xC2, and by
    // its output record, which draws grid row 33. Setting blockCount to 0 before checkAndRefresh
    // shows the refresh recounting the three programmed blocks.
    program(0, BlockType::And, {0x42});  // a loaded scheme may refer upwards
    program(1, BlockType::Or, {0x81});
    program(4, BlockType::And, {0x81, 0x82, 0xC2, 0});
    m.blockRecords[1].blockOutput = {0x41, 0x01, 0x00, 0x05};
    m.blockCount = 0;
    m.checkAndRefresh();
    const int row = 33;
    ASSERT_TRUE(rig.grid.signalCells[row].visible);
    ASSERT_TRUE(rig.grid.outputStubs[0].visible);
    ASSERT_EQ(m.blockCount, 3);
    m.clickGrid(TProgDunClass::GridClickKind::BlockBody, 1);

    // Type None on a programmed block deletes it. The record returns to its default, the count
    // drops and the selection and scroll position go to -1. Every reference to its output, 0xC2 in
    // block 4 and 0x42 in block 0, becomes 0x40.
    ASSERT_TRUE(command(BlockType::None));
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(m.blockRecords[1], BlockRecord{});
    EXPECT_EQ(m.blockCount, 2);
    EXPECT_EQ(m.selectedBlock, -1);
    EXPECT_EQ(m.blockScrollTop(), -1);
    EXPECT_EQ(m.blockRecords[4].blockType, blockTypeCode(BlockType::And));
    EXPECT_EQ(inputBytes(4), (std::array<std::uint8_t, kBlockInputCount>{0x81, 0x82, 0x40, 0}));
    EXPECT_EQ(inputBytes(0), (std::array<std::uint8_t, kBlockInputCount>{0x40, 0, 0, 0}));

    const GridState& g = rig.grid;
    EXPECT_EQ(g.blockNumberPanels[1].background, colour::kButtonFace);
    EXPECT_FALSE(g.blockBodies[1].visible);
    EXPECT_EQ(g.blockSymbols[1].picture, GridPicture::None);
    for (int input = 4; input < 8; ++input) EXPECT_FALSE(g.inputLines[input].visible);
    EXPECT_FALSE(g.signalCells[row].visible);
    EXPECT_FALSE(g.delayCells[row].visible);
    EXPECT_FALSE(g.outputCells[row].visible);
    EXPECT_FALSE(g.rowLines[row].visible);
    EXPECT_FALSE(g.outputStubs[0].visible);
    EXPECT_FALSE(g.feedbackLines[1].visible);
    // Block 4's third row, which took the deleted output, is cleared and hidden, while its second
    // row stays drawn.
    const int detached = 4 * 4 + 2;
    EXPECT_EQ(g.sourceTexts[detached].caption, "");
    EXPECT_EQ(g.sourceNumberTexts[detached].caption, "00");
    EXPECT_FALSE(g.sourceNumberTexts[detached].visible);
    EXPECT_FALSE(g.inputLines[detached].visible);
    EXPECT_FALSE(g.inputCircles[detached].visible);
    EXPECT_TRUE(g.inputLines[4 * 4 + 1].visible);
    EXPECT_TRUE(g.blockBodies[4].visible);
}

// Creating a block and closing on type None leaves the record at its default, so the typed row is
// not stored. It also takes the block off the count again, leaving 1 rather than 2.
TEST_F(BlockCommand, NewBlockLeftWithoutTypeStaysFree) {
    program(0, BlockType::And);
    ASSERT_TRUE(command(BlockType::None, {Entry{1, 0, "3"}}));
    EXPECT_EQ(m.blockRecords[1], BlockRecord{});
    EXPECT_EQ(m.blockCount, 1);
    EXPECT_EQ(m.selectedBlock, -1);
    EXPECT_FALSE(rig.grid.blockBodies[1].visible);
    EXPECT_EQ(rig.grid.blockNumberPanels[1].background, colour::kButtonFace);
    EXPECT_TRUE(rig.grid.blockBodies[0].visible);

    // The last block deleted: the function-block panel goes.
    m.clickGrid(TProgDunClass::GridClickKind::BlockBody, 0);
    ASSERT_TRUE(command(BlockType::None));
    EXPECT_EQ(m.blockCount, 0);
    EXPECT_FALSE(rig.grid.panel(GridPanel::PanFB).visible);
}

}  // namespace
}  // namespace dun7
