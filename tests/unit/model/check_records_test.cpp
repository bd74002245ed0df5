/*
 * Checks the repairs a load makes to records the editor could not have produced. Each signal
 * record and function-block record read from an image is checked, the wrong parts are cleared, and
 * each repair is counted in errorsCorrected and described in repairNotes. Input cases write a
 * four-byte record at 4 * (input - 1), load a variant through SchemeRig and read the record back
 * from the slot the model gives that input. Block cases write a nine-byte record after the input
 * records and read it back through storeTo. Further tests check the grid drawn from sound records,
 * and that the notes reset on each load and work without a grid.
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

using test::SchemeRig;
using Bytes4 = std::array<std::uint8_t, 4>;

// Keeps the image order of the four fields, so a record compares directly with the bytes the case
// wrote: signal byte, the two relay-module output masks, then the delay byte.
Bytes4 bytesOf(const SignalRecord& r) {
    return {r.signalByte, r.relayMask1, r.relayMask2, r.delayByte};
}

// --- Input records -------------------------------------------------------------------------

struct InputCase {
    int codePart1;
    int codePart2;
    // Inputs of the first code part fill slots from 0, and the later inputs start at slot 24. In
    // variant 6/4, inputs 1..6 take slots 0..5 and input 7 takes slot 24.
    int input;  // 1-based; lands in the slot the variant gives it
    // Bytes written to the image before the load; after holds the record expected once the load
    // has checked it.
    Bytes4 before;
    Bytes4 after;
    // When set, exactly one repair must be counted and this must be the only note.
    const char* note;  // nullptr: nothing repaired

    // Lets gtest name each instance by variant and input rather than by dumping the byte arrays.
    friend void PrintTo(const InputCase& c, std::ostream* os) {
        *os << c.codePart1 << "/" << c.codePart2 << " input " << c.input;
    }
};

// In the delay byte, 0x80 is blocking, 0x40 selects the 10 s step and the low six bits hold the
// units. Mask bit k stands for output k + 1. In the signal byte, 0x20 is the contact type, which a
// repair keeps. Variant 12/0 has no relay module, so any mask bit set in it counts as an output on
// a missing module.
const InputCase kInputs[] = {
    {12, 0, 3, {0x40, 0, 0, 0}, {0x00, 0, 0, 0}, "Вход 3: сигнализация без ячейки сброшена"},
    // The contact type survives the repair of the signalling.
    {12, 0, 3, {0x60, 0, 0, 0x05}, {0x20, 0, 0, 0x05}, "Вход 3: сигнализация без ячейки сброшена"},
    {12, 0, 1, {0x07, 0, 0, 0}, {0x00, 0, 0, 0}, "Вход 1: ячейка без сигнализации сброшена"},
    // A delay with outputs on a missing module loses only the delay in one load.
    {12,
     0,
     12,
     {0x00, 0x01, 0x00, 0x85},
     {0x00, 0x01, 0x00, 0x80},
     "Вход 12: задержка снята (выходы МР №1 при отсутствии модуля)"},
    {12,
     0,
     5,
     {0x00, 0x00, 0x02, 0x00},
     {0x00, 0, 0, 0},
     "Вход 5: выходы МР №2 при отсутствии модуля сняты"},
    {12,
     8,
     5,
     {0x41, 0x10, 0x02, 0x80},
     {0x41, 0x10, 0, 0},
     "Вход 5: выходы МР №2 при отсутствии модуля сняты, блокировка снята"},
    {12,
     0,
     2,
     {0x00, 0x01, 0x02, 0x40},
     {0x00, 0, 0, 0},
     "Вход 2: выходы МР №1 и МР №2 при отсутствии модулей сняты"},
    // Input 7 of 6/4 is the first relay-module input, in slot 24.
    {6, 4, 7, {0x80, 0, 0, 0}, {0x00, 0, 0, 0}, "Вход 7: сигнализация без ячейки сброшена"},
    // Left as they come: bits above the module's outputs, a cell past the light board, a delay
    // past 60.
    {24, 4, 1, {0x00, 0xF0, 0x00, 0x00}, {0x00, 0xF0, 0x00, 0x00}, nullptr},
    {24, 4, 1, {0x7F, 0x01, 0x00, 0x3F}, {0x7F, 0x01, 0x00, 0x3F}, nullptr},
};

class InputCheck : public testing::TestWithParam<InputCase> {};

TEST_P(InputCheck, RepairsWhatTheEditorCannotProduce) {
    const InputCase c = GetParam();
    SchemeRig rig;
    test::Image image{};
    // Input records start at image offset 0, four bytes per input, whatever slot the input later
    // occupies.
    test::putRecord(image, 4 * (c.input - 1),
                    std::vector<std::uint8_t>(c.before.begin(), c.before.end()));
    // load runs the full path: deriving the variant, unpacking the image, checking the records and
    // drawing the grid.
    rig.load(c.codePart1, c.codePart2, image);

    // slotOfInput takes the 0-based input index, matching the offset used to write the record.
    const int slot = rig.model.slotOfInput(c.input - 1);
    EXPECT_EQ(bytesOf(rig.model.slotRecords[slot]), c.after);
    // Each case repairs at most one record, so the count must equal the number of notes.
    EXPECT_EQ(rig.model.errorsCorrected, c.note ? 1 : 0);
    const std::vector<std::string> notes =
        c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
    EXPECT_EQ(rig.model.repairNotes, notes);
}

INSTANTIATE_TEST_SUITE_P(Records, InputCheck, testing::ValuesIn(kInputs));

// The first load only clears the delay units and keeps blocking (0x85 becomes 0x80) and the mask
// for the missing module. Packing that model and loading the result again removes the outputs and
// the blocking. A record can therefore take two loads to settle, with one repair counted on each
// load.
TEST(InputCheck, ASecondLoadRemovesTheOutputsTheFirstOneLeft) {
    SchemeRig rig;
    test::Image image{};
    test::putRecord(image, 0, {0x00, 0x01, 0x00, 0x85});
    rig.load(12, 0, image);
    EXPECT_EQ(bytesOf(rig.model.slotRecords[0]), (Bytes4{0x00, 0x01, 0x00, 0x80}));
    EXPECT_EQ(rig.model.errorsCorrected, 1);

    // packImage writes the repaired records back into model.image, which then serves as the input
    // for the second load.
    rig.model.packImage();
    const test::Image saved = rig.model.image;
    rig.load(12, 0, saved);
    EXPECT_EQ(bytesOf(rig.model.slotRecords[0]), (Bytes4{}));
    EXPECT_EQ(rig.model.errorsCorrected, 1);
    EXPECT_EQ(rig.model.repairNotes,
              std::vector<std::string>{"Вход 1: выходы МР №1 при отсутствии модуля сняты, "
                                       "блокировка снята"});
    // With no outputs left, the output cell of row 0 is hidden as well.
    EXPECT_FALSE(rig.grid.outputCells[0].visible);
}

TEST(InputCheck, DrawsEverySoundRecordOnItsRow) {
    SchemeRig rig;
    test::Image image{};
    // 6/4: input 5 warning, normally open, cell 5, outputs 1 and 3, 20 s, blocking; input 8 (slot
    // 25) alarm on cell 2, processed; input 9 indication on cell 6 with no delay.
    test::putRecord(image, 16, {0x65, 0x05, 0x00, 0xC2});
    // Offset 28 is input 8. Variant 6/4 has only six inputs in the first slots, so input 8 lands
    // in slot 25; offset 32 (input 9) lands in slot 26.
    test::putRecord(image, 28, {0x82, 0x00, 0x00, 0x00});
    test::putRecord(image, 32, {0xC6, 0x00, 0x00, 0x00});
    // Processing flags follow the records: byte 200 covers inputs 1..8, with bit 1 << ((input - 1)
    // % 8), so 0x80 marks input 8.
    image[200] = 0x80;  // input 8 processed
    rig.load(6, 4, image);
    const GridState& g = rig.grid;

    EXPECT_EQ(rig.model.errorsCorrected, 0);
    struct Row {
        int row;
        const char* caption;
        Rgb colour;
        const char* cell;
    };
    // Rows are slot numbers: input 5 is row 4, and inputs 8 and 9 are rows 25 and 26. Each row's
    // cell number text takes the colour of its signal type.
    for (const Row& r : {Row{4, "пред.", colour::kYellow, "5"}, Row{25, "авар.", colour::kRed, "2"},
                         Row{26, "инд.", colour::kLime, "6"}}) {
        EXPECT_TRUE(g.signalCells[r.row].visible) << r.row;
        EXPECT_EQ(g.signalCells[r.row].caption, r.caption);
        EXPECT_EQ(g.cellNumberTexts[r.row].background, r.colour);
        EXPECT_EQ(g.cellNumberTexts[r.row].caption, r.cell);
    }
    EXPECT_TRUE(g.delayCells[4].visible);
    EXPECT_EQ(g.delayTexts[4].caption, "20");
    // Zero delay units hide the delay cell even though the row has signalling.
    EXPECT_FALSE(g.delayCells[26].visible);
    // Mask 0x05 sets bits 0 and 2, so the list reads "1,3," with a comma after every entry.
    EXPECT_EQ(g.module1Lists[4].caption, "1,3,");
    EXPECT_TRUE(g.blockingMarkers[4].visible);
    // Output stubs are indexed by module-1 output number minus one, so only stubs 0 and 2 are in
    // use.
    EXPECT_TRUE(g.outputStubs[0].visible && g.outputStubs[2].visible);
    EXPECT_FALSE(g.outputStubs[1].visible);

    // Contacts show their type; only processed inputs get an enabled button.
    EXPECT_TRUE(g.contactButtons[4].down);
    EXPECT_FALSE(g.contactButtons[4].enabled);
    EXPECT_FALSE(g.contactButtons[25].down);
    EXPECT_TRUE(g.contactButtons[25].enabled);
}

// --- Function blocks -----------------------------------------------------------------------

struct BlockCase {
    const char* what;
    // Byte 0 is the type and bytes 1..4 are the four input sources. Bytes 5..8 form an output
    // record laid out like an input's record and checked the same way.
    std::vector<std::uint8_t> before;  // nine bytes
    std::vector<std::uint8_t> after;
    // Number of blocks counted after the load. It is 0 when the block was deleted or was empty.
    int blockCount;
    const char* note;
    // Picture expected in the block's symbol. It is checked only when the body is shown.
    GridPicture symbol;  // None: the body stays hidden
    // True when the block output is drawn with an inversion circle, which only the NOR case
    // expects here.
    bool outputInverted;

    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }
};

// A deleted or empty block reads back as nine zero bytes.
const std::vector<std::uint8_t> kZero(9, 0);

// Type 00 is an empty block: its leftover source bytes are cleared without a note, and it is not
// counted. Type 0x11 is kept as it is and drawn as AND, while 0x10 is deleted, so the kind is
// taken from the low four bits. Types 01 to 05 are kept; 06 and 0F are deleted with a note naming
// the stored type.
const BlockCase kBlocks[] = {
    {"type 06",
     {0x06, 0x81, 0, 0, 0, 0, 0, 0, 0},
     kZero,
     0,
     "ФБ 2: неизвестный тип 06, блок удалён",
     GridPicture::None,
     false},
    {"type 00 with inputs",
     {0x00, 0x81, 0x82, 0, 0, 0x41, 0, 0, 0},
     kZero,
     0,
     nullptr,
     GridPicture::None,
     false},
    {"type 11 read as AND",
     {0x11, 0x81, 0, 0, 0, 0, 0, 0, 0},
     {0x11, 0x81, 0, 0, 0, 0, 0, 0, 0},
     1,
     nullptr,
     GridPicture::AndSymbol,
     false},
    {"NOR",
     {0x04, 0x81, 0, 0, 0, 0, 0, 0, 0},
     {0x04, 0x81, 0, 0, 0, 0, 0, 0, 0},
     1,
     nullptr,
     GridPicture::OrSymbol,
     true},
    {"hysteresis",
     {0x05, 0x81, 0x82, 0, 0, 0, 0, 0, 0},
     {0x05, 0x81, 0x82, 0, 0, 0, 0, 0, 0},
     1,
     nullptr,
     GridPicture::HysteresisSymbol,
     false},
    {"type 0F",
     {0x0F, 0, 0, 0, 0, 0, 0, 0, 0},
     kZero,
     0,
     "ФБ 2: неизвестный тип 0F, блок удалён",
     GridPicture::None,
     false},
    {"type 10, no type in the low four bits",
     {0x10, 0x81, 0, 0, 0, 0, 0, 0, 0},
     kZero,
     0,
     "ФБ 2: неизвестный тип 10, блок удалён",
     GridPicture::None,
     false},
    // The output record of a block gets the same check as an input's.
    {"output alarm without cell",
     {0x03, 0x81, 0, 0, 0, 0x80, 0, 0, 0},
     {0x03, 0x81, 0, 0, 0, 0x00, 0, 0, 0},
     1,
     "Выход ФБ 2: сигнализация без ячейки сброшена",
     GridPicture::OrSymbol,
     false},
};

class BlockCheck : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockCheck, KeepsKnownTypesAndRemovesTheRest) {
    const BlockCase c = GetParam();
    SchemeRig rig;
    test::Image image{};
    // Variant 12/4 has 16 inputs, so block records start at 4 * 16 = 64, and block 2 starts nine
    // bytes further on.
    test::putRecord(image, 64 + 9, c.before);  // block 2 of variant 12/4
    rig.load(12, 4, image);

    std::vector<std::uint8_t> after(9);
    // storeTo serialises the checked record back into the same nine-byte layout that was written
    // to the image.
    rig.model.blockRecords[1].storeTo(after.data());
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(rig.model.blockCount, c.blockCount);
    EXPECT_EQ(rig.model.errorsCorrected, c.note ? 1 : 0);
    EXPECT_EQ(rig.model.repairNotes.size(), c.note ? 1u : 0u);
    if (c.note && !rig.model.repairNotes.empty()) {
        EXPECT_EQ(rig.model.repairNotes[0], c.note);
    }
    // A load leaves no block selected, whatever the image holds.
    EXPECT_EQ(rig.model.selectedBlock, -1);

    const GridState& g = rig.grid;
    // The body is shown exactly when the block survives the check.
    EXPECT_EQ(g.blockBodies[1].visible, c.symbol != GridPicture::None);
    if (c.symbol != GridPicture::None) {
        EXPECT_EQ(g.blockSymbols[1].picture, c.symbol);
    }
    EXPECT_EQ(g.blockOutputCircles[1].visible, c.outputInverted);
}

INSTANTIATE_TEST_SUITE_P(Types, BlockCheck, testing::ValuesIn(kBlocks));

TEST(BlockCheck, DrawsEachInputsSourceAndInversion) {
    SchemeRig rig;
    test::Image image{};
    // Block 1 of 12/4: direct input 3, inverted input 2, inverted output of block 1, unused.
    test::putRecord(image, 64, {0x01, 0x83, 0x02, 0x41, 0x00, 0, 0, 0, 0});
    rig.load(12, 4, image);
    const GridState& g = rig.grid;

    struct Input {
        const char* source;
        const char* number;
        bool inverted;
        bool shown;
    };
    const Input expected[] = {{"усо", "3", false, true},
                              {"усо", "2", true, true},
                              {"фб", "1", true, true},
                              {"", "0", false, false}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g.sourceTexts[k].caption, expected[k].source) << k;
        EXPECT_EQ(g.sourceNumberTexts[k].caption, expected[k].number) << k;
        EXPECT_EQ(g.inputCircles[k].visible, expected[k].inverted) << k;
        // An unused source hides its texts and its line; the texts still hold "" and "0".
        EXPECT_EQ(g.sourceTexts[k].visible, expected[k].shown) << k;
        EXPECT_EQ(g.sourceNumberTexts[k].visible, expected[k].shown) << k;
        EXPECT_EQ(g.inputLines[k].visible, expected[k].shown) << k;
    }
    EXPECT_TRUE(g.blockBodies[0].visible);
}

// A clean image loaded after a repaired one must show neither the earlier note nor the earlier
// count.
TEST(RepairNotes, StartEmptyForEveryLoad) {
    SchemeRig rig;
    test::Image image{};
    test::putRecord(image, 0, {0x40, 0, 0, 0});
    rig.load(12, 0, image);
    ASSERT_EQ(rig.model.repairNotes.size(), 1u);

    rig.load(12, 0, test::Image{});
    EXPECT_TRUE(rig.model.repairNotes.empty());
    EXPECT_EQ(rig.model.errorsCorrected, 0);
}

TEST(RepairNotes, WorkWithoutAGrid) {
    // A tool without a window runs the same load on a model with no view attached.
    TProgDunClass model;
    // These calls make up the sequence a load needs: set both code parts, derive the dimensions
    // from them, clear the scheme, lay out the rows, then fill the image, unpack it and check it.
    model.setCodePart1(12);
    model.setCodePart2(0);
    model.deriveDimensions();
    model.clearScheme();
    model.layoutRows();
    // Offset 8 is input 3. Variant 12/0 has no relay modules, so the module-2 bit is removed.
    test::putRecord(model.image, 8, {0x00, 0x00, 0x02, 0x00});
    // Variant 12/0 has 12 inputs, so block 1 starts at 4 * 12 = 48. Type 07 is not a known type.
    test::putRecord(model.image, 48, {0x07, 0, 0, 0, 0, 0, 0, 0, 0});
    model.unpackImage();
    model.checkAndRefresh();
    // Notes come in check order: the input notes before the block notes.
    EXPECT_EQ(model.repairNotes,
              (std::vector<std::string>{"Вход 3: выходы МР №2 при отсутствии модуля сняты",
                                        "ФБ 1: неизвестный тип 07, блок удалён"}));
    EXPECT_EQ(bytesOf(model.slotRecords[2]), (Bytes4{}));
}

}  // namespace
}  // namespace dun7
