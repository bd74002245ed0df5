/*
 * Exercises the outputs command of TProgDunClass. beginOutputs either refuses with a single OK
 * warning box and returns true, or fills an OutputsForm for the selected input slot or function
 * block and returns false. applyOutputs then writes the form's two relay masks and its blocking
 * flag into that record and redraws its row. Rows below 32 are input slots, and row 32 plus a
 * block index is that block. The tests also check which variants offer relay outputs at all, and
 * how the output column follows the masks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;
using Form = TProgDunClass::OutputsForm;

// Marker and list hints are this prefix followed by the list text, so an empty list leaves the
// bare prefix.
const std::string kModule1Hint = "Выходы МР №1:";
const std::string kModule2Hint = "Выходы МР №2:";

// --- Refusals -------------------------------------------------------------------------------

struct RefusalCase {
    const char* what;
    // The two parts of the variant code passed to create; the cases with part 2 of 0 are the
    // variants without a relay module.
    int part1;
    int part2;
    int slot;
    int block;
    bool externalAck;
    const char* message;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class OutputsRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OutputsRefusal, WarnsAndChangesNothingButTheModifiedFlag) {
    const RefusalCase& c = GetParam();
    SchemeRig rig;
    rig.create(c.part1, c.part2);
    TProgDunClass& m = rig.model;
    if (c.externalAck) m.setExternalAck(true);
    // Puts a non-zero record in the selected slot, or in slot 0 when none is selected, since -1
    // cannot index the array. A write that the refusal should not make would then show in the
    // comparison.
    m.slotRecords[c.slot < 0 ? 0 : c.slot] = {0x41, 0x03, 0x00, 0x85};
    m.selectedSlot = c.slot;
    m.selectedBlock = c.block;
    const auto records = m.slotRecords;
    const auto blocks = m.blockRecords;
    const auto before = test::snapshot(rig.grid);

    Form form;
    // True means the command refused.
    EXPECT_TRUE(m.beginOutputs(form));
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, c.message);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(rig.ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(m.modified, 1);
    EXPECT_EQ(m.slotRecords, records);
    EXPECT_EQ(m.blockRecords, blocks);
    EXPECT_EQ(test::snapshot(rig.grid), before);
}

// 12/4: inputs 1..12 in slots 0..11, inputs 13..16 in slots 24..27.
const RefusalCase kRefusals[] = {
    {"input and block both selected", 12, 4, 3, 2, false, "Выбрано более одного входа"},
    {"nothing selected", 12, 4, -1, -1, false, "Не выбран № входа или № ФБ"},
    {"slot without an input in the variant", 12, 4, 28, -1, false, "Не выбран № входа или № ФБ"},
    {"variant without relay module", 12, 0, 3, -1, false, "Недоступная функция"},
    {"variant without relay module, block", 24, 0, -1, 0, false, "Недоступная функция"},
    {"last input serves external acknowledgement", 12, 4, 27, -1, true, "Недоступная функция"},
};
// In 12/4, slot 28 lies past slot 27, the last one filled. The 12/0 and 24/0 variants refuse an
// input and a block alike.
INSTANTIATE_TEST_SUITE_P(Checks, OutputsRefusal, ::testing::ValuesIn(kRefusals));

// External acknowledgement reserves only the last input, so input 15 and block 7 still open the
// dialog without a warning.
TEST(OutputsCommand, ExternalAcknowledgementLeavesOtherRowsEditable) {
    SchemeRig rig;
    rig.create(12, 4);
    rig.model.setExternalAck(true);
    Form form;
    rig.model.selectedSlot = 26;  // input 15, not the last
    EXPECT_FALSE(rig.model.beginOutputs(form));
    rig.model.selectedSlot = -1;
    rig.model.selectedBlock = 7;
    EXPECT_FALSE(rig.model.beginOutputs(form));
    EXPECT_TRUE(rig.ui.boxes.empty());
}

// --- What the dialog is given ----------------------------------------------------------------

TEST(OutputsCommand, FillsTheDialogForAnInputAndForABlock) {
    SchemeRig rig;
    rig.create(24, 43);  // module 1 with 4 outputs, module 2 with 3
    TProgDunClass& m = rig.model;
    // With inputs 1..24 in slots 0..23, slot 25 holds input 26. Its second and third bytes become
    // mask1 and mask2, and bit 7 of its delay byte 0x83 becomes blocking.
    m.slotRecords[25] = {0x21, 0x05, 0x02, 0x83};  // input 26
    m.blockRecords[2].blockOutput = {0x00, 0x00, 0x04, 0x00};
    m.selectedSlot = 25;
    m.selectedBlock = -1;

    Form form;
    ASSERT_FALSE(m.beginOutputs(form));
    EXPECT_EQ(m.modified, 1);
    EXPECT_EQ(form.row, 25);
    EXPECT_FALSE(form.forBlock);
    EXPECT_EQ(form.number, "26");
    EXPECT_EQ(form.module1Outputs, 4);
    EXPECT_EQ(form.module2Outputs, 3);
    EXPECT_EQ(form.mask1, 0x05);
    EXPECT_EQ(form.mask2, 0x02);
    EXPECT_TRUE(form.blocking);

    m.selectedSlot = -1;
    m.selectedBlock = 2;
    ASSERT_FALSE(m.beginOutputs(form));
    // Block index 2 sits in row 32 + 2 and is numbered from 1 in the form. Its delay byte is 0, so
    // blocking stays off.
    EXPECT_EQ(form.row, 34);
    EXPECT_TRUE(form.forBlock);
    EXPECT_EQ(form.number, "ФБЛ 3");
    EXPECT_EQ(form.mask2, 0x04);
    EXPECT_FALSE(form.blocking);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

// --- Applying the dialog -------------------------------------------------------------------

struct ApplyCase {
    const char* what;
    int part1;
    int part2;
    // Rows from 32 up mean block row - 32; lower rows are slots.
    int row;
    SignalRecord before;
    std::uint8_t mask1;  // what the dialog returns
    std::uint8_t mask2;
    bool blocking;
    // The record as applyOutputs must leave it: the masks as given and the delay bits kept. The
    // blocking bit 0x80 is set only when blocking is ticked and at least one output is chosen.
    SignalRecord after;
    std::string list1;  // "" = module 1 marker and list hidden
    std::string list2;
    bool blockingMarker;
    bool cellShown;

    friend void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.what; }
};

class OutputsApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(OutputsApply, StoresTheMasksAndBlockingAndDrawsTheRow) {
    const ApplyCase& c = GetParam();
    SchemeRig rig;
    rig.create(c.part1, c.part2);
    TProgDunClass& m = rig.model;
    const bool forBlock = c.row >= 32;
    // A reference into the model, so the check after applyOutputs reads what was stored there.
    SignalRecord& record = forBlock ? m.blockRecords[c.row - 32].blockOutput : m.slotRecords[c.row];
    record = c.before;
    m.selectedSlot = forBlock ? -1 : c.row;
    m.selectedBlock = forBlock ? c.row - 32 : -1;

    Form form;
    // beginOutputs fills the whole form first; only the three fields the operator edits are then
    // overwritten.
    ASSERT_FALSE(m.beginOutputs(form));
    form.mask1 = c.mask1;
    form.mask2 = c.mask2;
    form.blocking = c.blocking;
    m.applyOutputs(form);

    EXPECT_EQ(record, c.after);
    const GridState& g = rig.grid;
    EXPECT_EQ(g.outputCells[c.row].visible, c.cellShown);
    EXPECT_EQ(g.blockingMarkers[c.row].visible, c.blockingMarker);
    EXPECT_EQ(g.module1Markers[c.row].visible, !c.list1.empty());
    EXPECT_EQ(g.module1Lists[c.row].caption, c.list1);
    // The list text follows the prefix in the hints of both the list and the marker.
    EXPECT_EQ(g.module1Lists[c.row].hint, kModule1Hint + c.list1);
    EXPECT_EQ(g.module1Markers[c.row].hint, kModule1Hint + c.list1);
    EXPECT_EQ(g.module2Markers[c.row].visible, !c.list2.empty());
    EXPECT_EQ(g.module2Lists[c.row].caption, c.list2);
    EXPECT_EQ(g.module2Lists[c.row].hint, kModule2Hint + c.list2);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

// In the first case, mask1 0x0A has bits 1 and 3, listed as outputs 2 and 4 with a comma after
// each, and mask2 0x01 lists output 1. Blocking adds 0x80 to delay 0x45, giving 0xC5. In the last
// case, row 39 is block 7, bit 7 of each mask is output 8, and blocking turns delay 0 into 0x80.
const ApplyCase kApplies[] = {
    {"outputs 2 and 4 of module 1, output 1 of module 2, blocked; delay kept",
     24,
     8,
     5,
     {0x43, 0, 0, 0x45},
     0x0A,
     0x01,
     true,
     {0x43, 0x0A, 0x01, 0xC5},
     "2,4,",
     "1,",
     true,
     true},
    {"blocking without an output is not stored",
     24,
     8,
     5,
     {0x43, 0x01, 0, 0x85},
     0,
     0,
     true,
     {0x43, 0, 0, 0x05},
     "",
     "",
     false,
     false},
    {"unticked blocking is cleared",
     12,
     4,
     2,
     {0, 0x01, 0, 0x83},
     0x01,
     0,
     false,
     {0, 0x01, 0, 0x03},
     "1,",
     "",
     false,
     true},
    // 12/4 has no second module and four outputs on the first: what the dialog cannot show
    // stays in the masks but is not drawn.
    {"bits the variant lacks stay but are not drawn",
     12,
     4,
     24,
     {0, 0x80, 0x05, 0},
     0x81,
     0x05,
     false,
     {0, 0x81, 0x05, 0},
     "1,",
     "",
     false,
     true},
    {"block output",
     24,
     16,
     39,
     {0x81, 0, 0, 0},
     0x80,
     0x80,
     true,
     {0x81, 0x80, 0x80, 0x80},
     "8,",
     "8,",
     true,
     true},
};
INSTANTIATE_TEST_SUITE_P(Rows, OutputsApply, ::testing::ValuesIn(kApplies));

// In 24/8 the output column has 16 stubs. mask1 0x02 shows stub 1 for output 2 of module 1, and
// mask2 0x08 shows stub 11 for output 4 of module 2. The row line appears once any output is used.
TEST(OutputsCommand, OutputColumnShowsTheOutputsInUse) {
    SchemeRig rig;
    rig.create(24, 8);
    TProgDunClass& m = rig.model;
    m.selectedSlot = 0;
    m.selectedBlock = -1;
    Form form;
    ASSERT_FALSE(m.beginOutputs(form));
    form.mask1 = 0x02;
    form.mask2 = 0x08;
    m.applyOutputs(form);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(rig.grid.outputStubs[k].visible, k == 1 || k == 11) << k;
    }
    EXPECT_TRUE(rig.grid.rowLines[0].visible);

    // Taking the outputs away again clears the column and the row line.
    ASSERT_FALSE(m.beginOutputs(form));
    form.mask1 = 0;
    form.mask2 = 0;
    m.applyOutputs(form);
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(rig.grid.outputStubs[k].visible) << k;
    EXPECT_FALSE(rig.grid.outputCells[0].visible);
}

}  // namespace
}  // namespace dun7
