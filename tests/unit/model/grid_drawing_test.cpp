/*
 * Tests how the model draws a scheme onto GridState. It covers the output markers and lists of a
 * row, where each row line ends, the output and input bus bars across the four panels, the size of
 * the block panel, input processing and external acknowledgement. Each test creates a variant or
 * loads an image through SchemeRig and then reads the visibility, captions and positions of grid
 * elements. Positions are compared with the elements they must meet, not with fixed coordinates.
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

// --- Output cells -------------------------------------------------------------------------

struct OutputCellCase {
    const char* what;
    int codePart1;
    int codePart2;
    std::uint8_t mask1;
    std::uint8_t mask2;
    bool blocking;
    // When non-null, the expected caption of the module-1 list; list2 works the same way for
    // module 2.
    const char* list1;  // nullptr: module-1 marker and list hidden
    const char* list2;
    // Whether the row's output cell shows at all. It stays hidden when only blocking is set.
    bool cellShown;

    friend void PrintTo(const OutputCellCase& c, std::ostream* os) { *os << c.what; }
};

// Mask bit k is output k + 1. In 24/4, module 1 has outputs 1..4, so 0xF0 lists nothing even
// though the marker shows. Variant 12/0 has no module, so the markers stay hidden while the cell
// still shows.
const OutputCellCase kOutputCells[] = {
    {"outputs 1 and 3 with blocking", 24, 8, 0x05, 0x00, true, "1,3,", nullptr, true},
    {"both modules", 24, 16, 0x80, 0x81, false, "8,", "1,8,", true},
    {"bits above the module's outputs", 24, 4, 0xF0, 0x00, false, "", nullptr, true},
    {"module the variant lacks", 12, 0, 0x01, 0x00, false, nullptr, nullptr, true},
    {"blocking alone", 24, 8, 0x00, 0x00, true, nullptr, nullptr, false},
};

class OutputCell : public testing::TestWithParam<OutputCellCase> {};

TEST_P(OutputCell, ListsTheOutputsInTextAndHints) {
    const OutputCellCase c = GetParam();
    SchemeRig rig;
    rig.create(c.codePart1, c.codePart2);
    const int row = 5;
    // Whatever the row showed before must not leak into the new drawing.
    rig.model.showOutputs(row, 0xFF, 0xFF, true);
    rig.model.showOutputs(row, c.mask1, c.mask2, c.blocking);

    const GridState& g = rig.grid;
    // The hints of both the list and the marker are the bare prefix followed by the same entries
    // as the caption, which is empty when the module shows nothing.
    const auto expectModule = [&](const GridElement& marker, const GridElement& list,
                                  const char* expected, const std::string& bareHint,
                                  const char* markerText) {
        EXPECT_EQ(marker.visible, expected != nullptr) << marker.name;
        EXPECT_EQ(list.visible, expected != nullptr) << list.name;
        const std::string entries = expected ? expected : "";
        EXPECT_EQ(list.caption, entries);
        EXPECT_EQ(list.hint, bareHint + entries);
        EXPECT_EQ(marker.hint, bareHint + entries);
        EXPECT_EQ(marker.caption, markerText);
    };
    expectModule(g.module1Markers[row], g.module1Lists[row], c.list1, "Выходы МР №1:", "1");
    expectModule(g.module2Markers[row], g.module2Lists[row], c.list2, "Выходы МР №2:", "2");
    EXPECT_EQ(g.blockingMarkers[row].visible, c.blocking);
    EXPECT_EQ(g.blockingMarkers[row].caption, "бл");
    EXPECT_EQ(g.outputCells[row].visible, c.cellShown);
}

INSTANTIATE_TEST_SUITE_P(Masks, OutputCell, testing::ValuesIn(kOutputCells));

// --- Row lines --------------------------------------------------------------------------

TEST(RowLine, EndsAtTheLastThingTheRowConnects) {
    SchemeRig rig;
    rig.create(24, 8);
    GridState& g = rig.grid;
    TProgDunClass& m = rig.model;
    const int row = 3;
    // right() - 1 is the last column the line covers, which must coincide with the left edge of
    // the element it reaches.
    const auto lineEnd = [&] { return g.rowLines[row].right() - 1; };

    // fitLabelWidths runs after each change so the line end is recomputed. The line grows to the
    // signal cell, then to the delay cell, then to the output bus.
    m.showSignal(row, SignalType::Alarm, 4);
    m.fitLabelWidths();
    EXPECT_TRUE(g.rowLines[row].visible);
    EXPECT_EQ(lineEnd(), g.signalCells[row].left);

    // 0x45 is a 10 s step with 5 units, shown as "50".
    m.showDelay(row, SignalRecord{0, 0, 0, 0x45});
    m.fitLabelWidths();
    EXPECT_EQ(lineEnd(), g.delayCells[row].left);
    EXPECT_EQ(g.delayTexts[row].caption, "50");

    m.showOutputs(row, 0x01, 0, false);
    m.fitLabelWidths();
    EXPECT_EQ(lineEnd(), g.outputBus(GridPanel::PanMvdi1).left);

    // Once nothing is left in the row, its line is hidden.
    m.clearRowCells(row);
    m.fitLabelWidths();
    EXPECT_FALSE(g.rowLines[row].visible);
    // Rows without anything stay without a line.
    EXPECT_FALSE(g.rowLines[row + 1].visible);
}

// --- Bus bars ---------------------------------------------------------------------------

// A bar collects its lines with a small overhang and no more.
void expectStartsAt(const GridElement& bar, const GridElement& firstLine) {
    EXPECT_TRUE(bar.visible) << bar.name;
    // The bar must begin 2 or 3 pixels above its first line.
    EXPECT_GE(firstLine.top - bar.top, 2) << bar.name << " starts at " << bar.top;
    EXPECT_LE(firstLine.top - bar.top, 3) << bar.name << " starts at " << bar.top;
}

void expectEndsAt(const GridElement& bar, const GridElement& lastLine) {
    // The bar must likewise reach 2 or 3 pixels below its last line.
    EXPECT_GE(bar.bottom() - lastLine.bottom(), 2) << bar.name << " ends at " << bar.bottom();
    EXPECT_LE(bar.bottom() - lastLine.bottom(), 3) << bar.name << " ends at " << bar.bottom();
}

void expectRunsThrough(const GridElement& bar, const GridElement& panel) {
    EXPECT_TRUE(bar.visible) << bar.name;
    // A bar that only passes through a panel covers its whole height.
    EXPECT_EQ(bar.top, 0) << bar.name;
    EXPECT_EQ(bar.bottom(), panel.height) << bar.name;
}

class BusBars : public testing::Test {
protected:
    // Variant 24/8 shows all four panels once a block exists: 24 БВК inputs in slots 0..23,
    // inputs 25..32 in slots 24..31, four outputs on each module.
    void load() { rig.load(24, 8, image); }
    // Input records sit at 4 * (number - 1).
    void input(int number, std::vector<std::uint8_t> record) {
        test::putRecord(image, 4 * (number - 1), std::move(record));
    }
    void block(int number, std::vector<std::uint8_t> record) {
        // Variant 24/8 has 32 inputs, so block records start at 4 * 32 = 128, nine bytes each.
        test::putRecord(image, 128 + 9 * (number - 1), std::move(record));
    }
    const GridElement& panel(GridPanel p) const { return rig.grid.panel(p); }

    SchemeRig rig;
    test::Image image{};
};

TEST_F(BusBars, OutputBusSpansOnlyTheRowsInUseOfOnePanel) {
    input(6, {0x00, 0x02, 0x00, 0x00});  // input 6 switches output 2 of "МР №1"
    input(9, {0x00, 0x00, 0x01, 0x00});  // input 9 switches output 1 of "МР №2"
    load();
    const GridState& g = rig.grid;

    // Output rows 1 (output 2 of МР №1) and 8 (output 1 of МР №2) and input rows 5 and 8.
    EXPECT_TRUE(g.outputStubs[1].visible && g.outputSymbols[1].visible);
    EXPECT_TRUE(g.outputStubs[8].visible && g.outputSymbols[8].visible);
    for (const int k : {0, 2, 3, 9, 10, 11})
        EXPECT_FALSE(g.outputStubs[k].visible || g.outputSymbols[k].visible) << k;
    expectStartsAt(g.outputBus(GridPanel::PanMvdi1), g.outputStubs[1]);
    expectEndsAt(g.outputBus(GridPanel::PanMvdi1), g.rowLines[8]);
    for (const GridPanel p : {GridPanel::PanMvdi2, GridPanel::PanDv, GridPanel::PanFB})
        EXPECT_FALSE(g.outputBus(p).visible);
}

TEST_F(BusBars, OutputBusJoinsAcrossPanelsFromTheTopRowToTheBottomRow) {
    input(3, {0x00, 0x01, 0x00, 0x00});
    block(2, {0x01, 0x83, 0, 0, 0, 0x00, 0x00, 0x08, 0x00});  // block 2 switches МР №2 output 4
    load();
    const GridState& g = rig.grid;

    expectStartsAt(g.outputBus(GridPanel::PanMvdi1), g.outputStubs[0]);
    // The bus runs to the bottom of PanMvdi1 so that it joins the next panel.
    EXPECT_EQ(g.outputBus(GridPanel::PanMvdi1).bottom(), panel(GridPanel::PanMvdi1).height);
    expectRunsThrough(g.outputBus(GridPanel::PanMvdi2), panel(GridPanel::PanMvdi2));
    expectRunsThrough(g.outputBus(GridPanel::PanDv), panel(GridPanel::PanDv));
    const GridElement& fbBus = g.outputBus(GridPanel::PanFB);
    EXPECT_TRUE(fbBus.visible);
    EXPECT_EQ(fbBus.top, 0);
    // Row 33 is block 2's row; rows from 32 belong to the blocks in this variant.
    expectEndsAt(fbBus, g.rowLines[33]);
    // Block 2's row line reaches the bus.
    EXPECT_TRUE(g.rowLines[33].visible);
    EXPECT_EQ(g.rowLines[33].right() - 1, fbBus.left);
}

TEST_F(BusBars, InputBusRunsFromTheTopmostTapIntoTheBlockPanel) {
    // 0x83 is direct input 3 and 0x1E is inverted input 30.
    block(1, {0x01, 0x83, 0x1E, 0x00, 0x00, 0, 0, 0, 0});  // AND of input 3 and inverted input 30
    load();
    const GridState& g = rig.grid;
    // Input 30 is in slot 24 + (30 - 25) = 29.
    const int tappedSlots[] = {2, 29};  // input 30 is the sixth relay-module input

    for (int s = 0; s < 32; ++s) {
        const bool tapped = s == tappedSlots[0] || s == tappedSlots[1];
        EXPECT_EQ(g.tapLines[s].visible, tapped) << s;
        EXPECT_EQ(g.tapDots[s].visible, tapped) << s;
    }
    const GridElement& first = g.inputBus(GridPanel::PanMvdi1);
    expectStartsAt(first, g.tapLines[2]);
    EXPECT_EQ(first.bottom(), panel(GridPanel::PanMvdi1).height);
    expectRunsThrough(g.inputBus(GridPanel::PanMvdi2), panel(GridPanel::PanMvdi2));
    expectRunsThrough(g.inputBus(GridPanel::PanDv), panel(GridPanel::PanDv));

    // The block panel ends a little below block 1's feedback line, its bus just above that.
    const GridElement& fb = panel(GridPanel::PanFB);
    const GridElement& feedback = g.feedbackLines[0];
    EXPECT_TRUE(fb.visible);
    // The block panel height is the bottom of the feedback line plus 6, and its input bus ends at
    // that bottom plus 2.
    EXPECT_EQ(fb.height, feedback.bottom() + 6);
    const GridElement& fbBus = g.inputBus(GridPanel::PanFB);
    EXPECT_TRUE(fbBus.visible);
    EXPECT_EQ(fbBus.top, 0);
    EXPECT_EQ(fbBus.bottom(), feedback.bottom() + 2);
    EXPECT_FALSE(feedback.visible);  // block 1 feeds no other block
}

TEST_F(BusBars, InputBusStartsInTheFirstPanelWithATap) {
    // 0x8E is direct input 14. Slot 13 lies in PanMvdi2, so PanMvdi1 shows no input bus.
    block(1, {0x03, 0x8E, 0x00, 0x00, 0x00, 0, 0, 0, 0});  // OR of input 14 (slot 13)
    load();
    const GridState& g = rig.grid;
    EXPECT_FALSE(g.inputBus(GridPanel::PanMvdi1).visible);
    expectStartsAt(g.inputBus(GridPanel::PanMvdi2), g.tapLines[13]);
}

TEST_F(BusBars, FeedbackFromOneBlockToAnotherAndTheLastBlockSizesThePanel) {
    // Block 1 feeds block 3; block 3 has no input from the device's inputs at all.
    block(1, {0x01, 0x81, 0x00, 0x00, 0x00, 0, 0, 0, 0});
    // 0xC1 is the direct output of block 1. Block 3 has no inputs from the device's inputs.
    block(3, {0x02, 0xC1, 0x00, 0x00, 0x00, 0, 0, 0, 0});
    load();
    const GridState& g = rig.grid;
    EXPECT_TRUE(g.feedbackLines[0].visible && g.feedbackRisers[0].visible);
    EXPECT_FALSE(g.feedbackLines[2].visible || g.feedbackRisers[2].visible);
    // Block 1 shows no cell: its line runs to the riser and stops there.
    EXPECT_TRUE(g.rowLines[32].visible);
    // Block 1's line stops at its riser because it has no cell to reach.
    EXPECT_EQ(g.rowLines[32].right() - 1, g.feedbackRisers[0].left);
    // Block 3 (NAND) feeds nothing and shows no cell.
    EXPECT_FALSE(g.rowLines[34].visible);
    EXPECT_TRUE(g.blockOutputCircles[2].visible);
    // The last block present, block 3, sets the panel height even though it has no feedback drawn.
    EXPECT_EQ(panel(GridPanel::PanFB).height, g.feedbackLines[2].bottom() + 6);
    EXPECT_EQ(g.inputBus(GridPanel::PanFB).bottom(), g.feedbackLines[2].bottom() + 2);
}

TEST_F(BusBars, BlockRowLinesPreferTheRiserThenTheSignallingCell) {
    // Blocks 1 and 2 both light a cell with a delay; block 1 also feeds block 2.
    block(1, {0x01, 0x81, 0x00, 0x00, 0x00, 0x45, 0x00, 0x00, 0x03});
    block(2, {0x03, 0xC1, 0x00, 0x00, 0x00, 0x86, 0x00, 0x00, 0x03});
    load();
    const GridState& g = rig.grid;
    const auto lineEnd = [&g](int row) { return g.rowLines[row].right() - 1; };
    ASSERT_TRUE(g.delayCells[32].visible && g.signalCells[33].visible && g.delayCells[33].visible);

    EXPECT_TRUE(g.rowLines[32].visible);
    EXPECT_EQ(lineEnd(32), g.feedbackRisers[0].left);
    EXPECT_EQ(lineEnd(33), g.signalCells[33].left);

    // fitLabelWidths moves block 2's line end from its signal cell to its delay cell. Block 1's
    // line stays at its riser.
    rig.model.fitLabelWidths();
    EXPECT_EQ(lineEnd(32), g.feedbackRisers[0].left);
    EXPECT_EQ(lineEnd(33), g.delayCells[33].left);
}

TEST_F(BusBars, ABlockWithNothingConnectedStillHasItsBus) {
    // A type 05 block with every source byte 0 still opens the block panel and its input bus.
    block(3, {0x05, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0});
    load();
    const GridState& g = rig.grid;
    const GridElement& fbBus = g.inputBus(GridPanel::PanFB);
    EXPECT_TRUE(panel(GridPanel::PanFB).visible);
    EXPECT_TRUE(fbBus.visible);
    // The bus reaches at least as high as block 3's first input line and starts below block 2's
    // body.
    EXPECT_LE(fbBus.top, g.inputLines[8].top);
    EXPECT_GT(fbBus.top, g.blockBodies[1].bottom());
    EXPECT_EQ(fbBus.bottom(), g.feedbackLines[2].bottom() + 2);
    for (const GridPanel p : {GridPanel::PanMvdi1, GridPanel::PanMvdi2, GridPanel::PanDv})
        EXPECT_FALSE(g.inputBus(p).visible);
}

TEST_F(BusBars, SourceNumbersPastTheInputsOrBlocksTakeNothing) {
    // Input 63 and block 40 do not exist; nothing may be tapped for them.
    block(1, {0x01, 0xBF, 0xE8, 0x00, 0x00, 0, 0, 0, 0});
    load();
    const GridState& g = rig.grid;
    // The block itself is kept and counted; only its impossible sources are left undrawn.
    EXPECT_EQ(rig.model.blockCount, 1);
    for (int s = 0; s < 32; ++s) EXPECT_FALSE(g.tapLines[s].visible) << s;
    for (int b = 0; b < 8; ++b) EXPECT_FALSE(g.feedbackLines[b].visible) << b;
    EXPECT_EQ(g.sourceNumberTexts[0].caption, "63");
    EXPECT_EQ(g.sourceTexts[1].caption, "фб");
}

TEST_F(BusBars, WithoutBlocksThePanelAndTheInputBusStayHidden) {
    block(1, {0x01, 0x81, 0x00, 0x00, 0x00, 0, 0, 0, 0});
    load();
    ASSERT_TRUE(panel(GridPanel::PanFB).visible);

    // The last block removed, as the function-block command leaves it.
    rig.model.blockRecords[0] = BlockRecord{};
    rig.model.blockCount = 0;
    // Redraws only the block-input part: the taps, the input bus bars and the block panel.
    rig.model.showBlockInputUse();
    EXPECT_FALSE(panel(GridPanel::PanFB).visible);
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(rig.grid.inputBusBars[p].visible) << p;
    EXPECT_FALSE(rig.grid.tapLines[0].visible);
}

// --- Processing and external acknowledgement --------------------------------------------

TEST(InputProcessing, FollowsTheSelectedSlotsInput) {
    SchemeRig rig;
    rig.create(6, 4);
    TProgDunClass& m = rig.model;
    // Input 7 of 6/4 is in slot 24, so its flag index is 6 and its mask bit is 0x40 in byte 0.
    m.slotRecords[24].setNormallyOpen(true);  // input 7
    const std::array<std::uint8_t, 4> none{};

    // With no slot selected, the call changes nothing.
    m.setInputProcessing(true);  // nothing selected
    EXPECT_EQ(m.processingMask, none);

    m.selectedSlot = 24;
    m.setInputProcessing(true);
    EXPECT_EQ(m.processingFlags[6], 1);
    EXPECT_EQ(m.processingMask[0], 0x40);
    EXPECT_TRUE(rig.grid.contactButtons[24].enabled);
    EXPECT_TRUE(rig.grid.contactButtons[24].down);

    m.setInputProcessing(false);
    EXPECT_EQ(m.processingFlags[6], 0);
    EXPECT_EQ(m.processingMask, none);
    EXPECT_FALSE(rig.grid.contactButtons[24].enabled);
    // Turning processing off disables the button but keeps the contact type.
    EXPECT_TRUE(m.slotRecords[24].normallyOpen());

    // Slots 6..23 hold no input in a variant with six first-part inputs, so nothing is set.
    m.selectedSlot = 10;  // empty in a variant of six cells
    m.setInputProcessing(true);
    EXPECT_EQ(m.processingMask, none);
}

TEST(ExternalAck, TakesTheLastInputAwayFromEverythingElse) {
    SchemeRig rig;
    test::Image image{};
    // Variant 12/4: 16 inputs, input 16 in slot 27. It has signalling, a delay and outputs,
    // is processed, and blocks 1 and 2 take it.
    test::putRecord(image, 4 * 15, {0xE2, 0x03, 0x00, 0x85});
    // Block 1 starts at 64. 0x90 is direct input 16, 0x03 is inverted input 3 and 0x50 is inverted
    // block 16.
    test::putRecord(image, 64, {0x01, 0x90, 0x03, 0x50, 0x00, 0, 0, 0, 0});
    // Block 2 starts at 73. 0x10 is inverted input 16 and 0x81 is direct input 1.
    test::putRecord(image, 73, {0x03, 0x10, 0x81, 0x00, 0x00, 0, 0, 0, 0});
    // Byte 201 covers inputs 9..16, so 0x80 marks input 16.
    image[201] = 0x80;  // input 16 processed
    rig.load(12, 4, image);
    TProgDunClass& m = rig.model;
    const GridState& g = rig.grid;
    ASSERT_TRUE(g.signalCells[27].visible);
    ASSERT_TRUE(g.tapLines[27].visible);

    // The acknowledgement bit 0x20 is then added to index 5, giving 0x25.
    m.setDeviceByte(5);  // as the command does: the bare device index first
    m.setExternalAck(true);
    EXPECT_EQ(m.workingDeviceByte(), 0x25);
    EXPECT_EQ(m.deviceByte(), 0x25);
    // Input 16's record is cleared completely: its signalling, delay and outputs.
    EXPECT_EQ(m.slotRecords[27], SignalRecord{});
    EXPECT_FALSE(g.signalCells[27].visible || g.delayCells[27].visible ||
                 g.outputCells[27].visible || g.rowLines[27].visible);
    EXPECT_EQ(m.processingFlags[15], 0);
    EXPECT_EQ(m.processingMask[1], 0x00);
    EXPECT_FALSE(g.contactButtons[27].enabled || g.contactButtons[27].down);
    EXPECT_TRUE(g.numberPanels[27].visible);

    // Only the bytes naming input 16 go; "выход ФБ" 16 and input 3 stay.
    EXPECT_EQ(m.blockRecords[0].blockInputs[0].sourceByte, 0x00);
    EXPECT_EQ(m.blockRecords[0].blockInputs[2].sourceByte, 0x50);
    EXPECT_EQ(m.blockRecords[0].blockInputs[1].sourceByte, 0x03);
    EXPECT_EQ(m.blockRecords[1].blockInputs[0].sourceByte, 0x00);
    EXPECT_FALSE(g.inputLines[0].visible || g.sourceTexts[0].visible);
    EXPECT_FALSE(g.inputLines[4].visible || g.sourceNumberTexts[4].visible);
    EXPECT_TRUE(g.inputLines[1].visible);
    EXPECT_FALSE(g.tapLines[27].visible);
    EXPECT_TRUE(g.tapLines[2].visible);
    // No output is switched any more.
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(g.outputStubs[k].visible) << k;

    const GridElement& label = g.heading(Heading::Label13);
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.host, GridHost::PanDv);
    // The label sits 12 pixels below the top of input 16's number panel, in the panel that holds
    // slot 27.
    EXPECT_EQ(label.top, g.numberPanels[27].top + 12);

    m.setDeviceByte(5);
    // The bare index is set again first, so turning acknowledgement off leaves 0x05.
    m.setExternalAck(false);
    EXPECT_EQ(m.deviceByte(), 0x05);
    EXPECT_FALSE(label.visible);
    EXPECT_FALSE(g.contactButtons[27].enabled);
}

TEST(ExternalAck, OnAVariantWithoutRelayInputsTheLabelGoesToTheLastBvkRow) {
    SchemeRig rig;
    rig.create(24, 0);
    rig.model.setExternalAck(true);
    const GridElement& label = rig.grid.heading(Heading::Label13);
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.host, GridHost::PanMvdi2);
    // Variant 24/0 has no inputs after slot 23, so the label follows slot 23 in PanMvdi2.
    EXPECT_EQ(label.top, rig.grid.numberPanels[23].top + 12);
}

TEST(ExternalAck, WithoutAVariantOnlyTheDeviceByteChanges) {
    SchemeRig rig;
    const test::GridSnapshot before = test::snapshot(rig.grid);
    rig.model.setExternalAck(true);
    // With no variant created, only the bit 0x20 is set and the grid is untouched.
    EXPECT_EQ(rig.model.deviceByte(), 0x20);
    EXPECT_EQ(test::snapshot(rig.grid), before);
}

}  // namespace
}  // namespace dun7
