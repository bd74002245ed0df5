/*
 * Covers opening and answering the signalling dialog of the scheme model. beginSignalling checks
 * the current selection: it either refuses with one warning box and returns true, or fills a
 * SignalForm from the selected row and returns false. applySignalling then writes the form back.
 * As the checks below read it, a row's signal byte holds the type in its top two bits, the
 * normally open flag in 0x20 and the board cell in its low five bits. The apply cases also check
 * that a board cell belongs to at most one row, across both input and block rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;
using Form = TProgDunClass::SignalForm;

// Grid row of block 0; block n sits on row kBlockRow + n.
constexpr int kBlockRow = design::kFirstBlockRow;

// --- Refusals -------------------------------------------------------------------------------

struct RefusalCase {
    const char* what;
    int slot;
    int block;
    // Switches external acknowledgement on first; acknowledgement takes the last input away from
    // signalling.
    bool externalAck;
    // Exact warning text expected in the single message box.
    const char* message;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class SignallingRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SignallingRefusal, WarnsAndChangesNothingButTheModifiedFlag) {
    const RefusalCase& c = GetParam();
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    if (c.externalAck) m.setExternalAck(true);
    // Slot 3 holds a signal, so any write during a refusal would show up in the record comparison.
    m.slotRecords[3] = {0x45, 0, 0, 0};
    m.selectedSlot = c.slot;
    m.selectedBlock = c.block;
    // Copies of the records and of the drawn grid let the test prove that the refusal changed
    // neither.
    const auto records = m.slotRecords;
    const auto before = test::snapshot(rig.grid);

    Form form;
    // true means the dialog is not to be shown.
    EXPECT_TRUE(m.beginSignalling(form));
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, c.message);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    // The refusal still sets modified to 1 even though no data changed.
    EXPECT_EQ(m.modified, 1);
    EXPECT_EQ(m.slotRecords, records);
    EXPECT_EQ(test::snapshot(rig.grid), before);
}

// 12/4: the last input, 16, sits in slot 27.
INSTANTIATE_TEST_SUITE_P(
    Checks, SignallingRefusal,
    ::testing::Values(
        RefusalCase{"input and block both", 3, 1, false, "Выбрано более одного входа"},
        RefusalCase{"nothing selected", -1, -1, false, "Не выбран № входа или № ФБ"},
        RefusalCase{"slot the variant leaves empty", 14, -1, false, "Не выбран № входа или № ФБ"},
        RefusalCase{"last input under acknowledgement", 27, -1, true, "Недоступная функция"}));

TEST(SignallingBegin, FillsTheDialogFromTheRow) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    m.slotRecords[26] = {0xA7, 0, 0, 0};  // alarm, normally open, cell 7
    m.selectedSlot = 26;
    m.selectedBlock = -1;
    Form input;
    ASSERT_FALSE(m.beginSignalling(input));
    EXPECT_EQ(input.row, 26);
    EXPECT_FALSE(input.forBlock);
    // Slot 26 holds input index 14, shown 1-based as 15.
    EXPECT_EQ(input.number, "15");
    EXPECT_EQ(input.signalType, SignalType::Alarm);
    EXPECT_EQ(input.cell, "7");

    // Acknowledgement takes only the last input; the one before stays available.
    m.setExternalAck(true);
    m.selectedSlot = -1;
    m.selectedBlock = 2;
    Form block;
    ASSERT_FALSE(m.beginSignalling(block));
    // Block 2 lies on row kBlockRow + 2 and is shown 1-based as ФБЛ 3; a row without a signal
    // reads type None and cell 0.
    EXPECT_EQ(block.row, kBlockRow + 2);
    EXPECT_TRUE(block.forBlock);
    EXPECT_EQ(block.number, "ФБЛ 3");
    EXPECT_EQ(block.signalType, SignalType::None);
    EXPECT_EQ(block.cell, "0");
    EXPECT_TRUE(rig.ui.boxes.empty());
}

// --- The dialog's answer --------------------------------------------------------------------

using RowBytes = std::vector<std::pair<int, std::uint8_t>>;  // grid row, signal byte

struct ApplyCase {
    const char* what;
    int part1;
    int part2;
    RowBytes before;  // drawn as a load draws them
    int row;
    SignalType type;
    const char* cell;
    const char* warning;  // nullptr: none
    // Expected bytes after applying; rows not listed are not checked.
    RowBytes after;

    friend void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.what; }
};

class SignallingApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(SignallingApply, StoresTheCellAndKeepsEveryCellOnOneRow) {
    const ApplyCase& c = GetParam();
    SchemeRig rig;
    rig.create(c.part1, c.part2);
    TProgDunClass& m = rig.model;
    // Each row is written to both the record and the grid, so the test starts from a record and a
    // drawing that agree.
    for (const auto& [row, byte] : c.before) {
        m.rowRecord(row).signalByte = byte;
        // byte >> 6 gives the type code and byte & 0x1F gives the cell, the same split the checks
        // below use.
        m.showSignal(row, signalTypeFromCode(byte >> 6), byte & 0x1F);
    }
    Form form;
    form.row = c.row;
    form.signalType = c.type;
    form.cell = c.cell;
    // The form carries only the row, the type and the cell text, as the dialog hands them back.
    m.applySignalling(form);

    if (c.warning) {
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, c.warning);
        EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    } else {
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
    for (const auto& [row, byte] : c.after) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(m.rowRecord(row).signalByte, byte);
        const int type = byte >> 6;
        // A signal cell is shown only for rows whose type bits are non-zero.
        EXPECT_EQ(rig.grid.signalCells[row].visible, type != 0);
        if (type != 0) {
            EXPECT_EQ(rig.grid.cellNumberTexts[row].caption, std::to_string(byte & 0x1F));
            EXPECT_TRUE(rig.grid.rowLines[row].visible);  // the line reaches the new cell
        }
    }
}

// Worked bytes: Warning on cell 5 gives 0x40 | 5 = 0x45, and Indication on cell 12 with the flag
// kept gives 0xC0 | 0x20 | 12 = 0xEC. A refused or empty cell clears type and cell but keeps 0x20
// (0x62 becomes 0x20). A cell claimed by another row frees that row even when the new type is
// None.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignallingApply,
    ::testing::Values(
        ApplyCase{
            "warning on cell 5", 12, 4, {}, 4, SignalType::Warning, "5", nullptr, {{4, 0x45}}},
        ApplyCase{"normally open bit kept",
                  12,
                  4,
                  {{4, 0x20}},
                  4,
                  SignalType::Indication,
                  "12",
                  nullptr,
                  {{4, 0xEC}}},
        ApplyCase{"cell above a 6-cell board",
                  6,
                  4,
                  {{2, 0x62}},
                  2,
                  SignalType::Alarm,
                  "7",
                  "Неверно выбран № ячейки светового табло",
                  {{2, 0x20}}},
        ApplyCase{"cell 0",
                  12,
                  4,
                  {{1, 0x43}},
                  1,
                  SignalType::Warning,
                  "00",
                  "Не выбран № ячейки светового табло",
                  {{1, 0x00}}},
        ApplyCase{"a field left empty reads 00",
                  12,
                  4,
                  {},
                  1,
                  SignalType::Warning,
                  "",
                  "Не выбран № ячейки светового табло",
                  {{1, 0x00}}},
        ApplyCase{"text that is no number",
                  12,
                  4,
                  {{1, 0x43}},
                  1,
                  SignalType::Warning,
                  "3a",
                  "Неверно выбран № ячейки светового табло",
                  {{1, 0x00}}},
        ApplyCase{"cell taken from another input",
                  12,
                  4,
                  {{1, 0x63}, {7, 0x88}},
                  4,
                  SignalType::Alarm,
                  "3",
                  nullptr,
                  {{1, 0x20}, {4, 0x83}, {7, 0x88}}},
        ApplyCase{"no signalling still frees the cell",
                  12,
                  4,
                  {{1, 0x43}, {4, 0x45}},
                  4,
                  SignalType::None,
                  "3",
                  nullptr,
                  {{1, 0x00}, {4, 0x00}}},
        ApplyCase{"block output takes the cell from an input",
                  24,
                  8,
                  {{30, 0x78}},
                  kBlockRow + 7,
                  SignalType::Indication,
                  "24",
                  nullptr,
                  {{30, 0x20}, {kBlockRow + 7, 0xD8}}},
        ApplyCase{"input takes the cell from a block output",
                  24,
                  8,
                  {{kBlockRow, 0x58}},
                  30,
                  SignalType::Warning,
                  "24",
                  nullptr,
                  {{kBlockRow, 0x00}, {30, 0x58}}}));

// Besides the byte, the freed row must also be redrawn: its cell number reads 0 and its signal
// cell hides, while the new row takes the Warning caption and colour.
TEST(SignallingApply, FreedRowReadsZero) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    m.slotRecords[1].signalByte = 0x43;
    m.showSignal(1, SignalType::Warning, 3);
    Form form;
    form.row = 4;
    form.signalType = SignalType::Warning;
    form.cell = "3";
    m.applySignalling(form);
    EXPECT_EQ(rig.grid.cellNumberTexts[1].caption, "0");
    EXPECT_FALSE(rig.grid.signalCells[1].visible);
    EXPECT_EQ(rig.grid.signalCells[4].caption, "пред.");
    EXPECT_EQ(rig.grid.cellNumberTexts[4].background, colour::kYellow);
}

}  // namespace
}  // namespace dun7
