/*
 * Each configuration variant in kLayouts is created on top of a busy scheme loaded as variant
 * 24/8, and the resulting grid and model are checked. The tests cover which input and output rows
 * show and how they are numbered, where the panels sit and how tall they are, which strip controls
 * and headings appear, and that every row, block and record of the earlier scheme is cleared.
 * SetUp runs the create call once per case, and each TEST_P only reads rig.grid and rig.model
 * afterwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;

// Expected result for one variant; the fields follow the order of the initialisers in kLayouts.
struct LayoutCase {
    int codePart1;
    int codePart2;
    // Inputs past codePart1 are relay-module inputs and fill slots from 24; for 6/4 the 10 inputs
    // take slots 0..5 and 24..27.
    int inputCount;
    // Output counts of the two relay modules, drawn in output rows 0..7 and 8..15.
    int relay1Outputs;
    int relay2Outputs;
    bool secondModulePanel;  // PanMvdi2 shown
    // One row per slot after a 32-pixel header: 6 inputs give 32 + 6 * 32 + 1 = 225, and 12 give
    // 417.
    int panMvdi1Height;
    bool relayInputPanel;  // PanDv shown
    // When PanDv shows, it sits directly under PanMvdi1's rows (224 for 6 inputs, 416 for 12);
    // otherwise it keeps its design top of 802.
    int panDvTop;
    // 33 pixels per relay input: 2 give 66, 4 give 132, 8 give 264.
    int panDvHeight;
    // With PanDv shown this is PanDv's top plus its height (224 + 132 = 356). Otherwise it is the
    // top of the first panel left hidden: 416 for 12 inputs, 802 for 24.
    int panFbTop;
    // In every row of kLayouts this equals relayInputPanel.
    bool ackEnabled;     // PVnKvit
    bool relayHeadings;  // "Выходы МР", "Сигнализация", "Задержка,с", ...

    // Lets gtest print a parameter as its code parts, for example "6/4", in failure messages.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) {
        *os << c.codePart1 << "/" << c.codePart2;
    }
};

// Panel tops: PanMvdi2 416, PanDv 802 by design; rows 32 pixels apart, 33 high, PanMvdi1's first
// row at 32.
const LayoutCase kLayouts[] = {
    {6, 4, 10, 4, 0, false, 225, true, 224, 132, 356, true, true},
    {6, 6, 8, 6, 0, false, 225, true, 224, 66, 290, true, true},
    {12, 0, 12, 0, 0, false, 417, false, 802, 0, 416, false, false},
    {12, 4, 16, 4, 0, false, 417, true, 416, 132, 548, true, true},
    {12, 6, 14, 6, 0, false, 417, true, 416, 66, 482, true, true},
    {12, 8, 12, 8, 0, false, 417, false, 802, 0, 416, false, true},
    {12, 22, 12, 4, 0, false, 417, false, 802, 0, 416, false, true},
    {24, 0, 24, 0, 0, true, 417, false, 802, 0, 802, false, false},
    {24, 4, 28, 4, 0, true, 417, true, 802, 132, 934, true, true},
    {24, 8, 32, 4, 4, true, 417, true, 802, 264, 1066, true, true},
    {24, 12, 28, 4, 8, true, 417, true, 802, 132, 934, true, true},
    {24, 16, 24, 8, 8, true, 417, false, 802, 0, 802, false, true},
    {24, 43, 28, 4, 3, true, 417, true, 802, 132, 934, true, true},
    {24, 62, 28, 4, 4, true, 417, true, 802, 132, 934, true, true},
};

// Fixture that builds the variant under test in SetUp, so every test sees the state left right
// after creation.
class VariantLayout : public testing::TestWithParam<LayoutCase> {
protected:
    // Starts from a busy scheme of the largest variant, so that anything a new creation fails
    // to clear shows up.
    void SetUp() override {
        test::Image image{};
        // 32 identical four-byte records at offsets 0, 4, ..., 124, followed by two nine-byte
        // records at 128 and 137.
        for (int i = 0; i < 32; ++i) test::putRecord(image, 4 * i, {0xE5, 0x0F, 0x0F, 0xC2});
        test::putRecord(image, 128, {0x01, 0x81, 0x42, 0x9E, 0x00, 0x41, 0x01, 0x01, 0x03});
        test::putRecord(image, 137, {0x04, 0x99, 0x00, 0x00, 0x00, 0x81, 0x00, 0x00, 0x00});
        // 24/8 is the largest variant in the table, 32 inputs, so every slot row of the old scheme
        // can be in use.
        rig.load(24, 8, image);
        // Sets kExternalAckBit in the device byte; the last test checks that creation leaves this
        // bit alone.
        rig.model.setExternalAck(true);
        const LayoutCase c = GetParam();
        rig.create(c.codePart1, c.codePart2);
    }

    SchemeRig rig;
};

TEST_P(VariantLayout, ShowsTheVariantsRowsNumberedInOrder) {
    const LayoutCase c = GetParam();
    const GridState& g = rig.grid;
    ASSERT_EQ(rig.model.inputCount(), c.inputCount);

    // Shown input rows, top to bottom, carry the input numbers 1..N without a gap; the БВК
    // inputs fill slots from 0, the relay-module inputs from 24.
    std::vector<std::string> numbers;
    for (int s = 0; s < 32; ++s) {
        const bool shown = g.numberPanels[s].visible;
        // For 12/4 (16 inputs) this expects slots 0..11 and 24..27, and every other slot hidden.
        const bool expected = s < c.codePart1 || (s >= 24 && s < 24 + c.inputCount - c.codePart1);
        EXPECT_EQ(shown, expected) << "slot " << s;
        EXPECT_EQ(g.labelPanels[s].visible, expected) << "slot " << s;
        EXPECT_EQ(g.contactButtons[s].visible, expected) << "slot " << s;
        // Contact buttons stay disabled and released in every variant, even where their row is
        // shown.
        EXPECT_FALSE(g.contactButtons[s].enabled) << "slot " << s;
        EXPECT_FALSE(g.contactButtons[s].down) << "slot " << s;
        if (!shown) continue;
        numbers.push_back(g.numberPanels[s].caption);
        // A fresh label holds ten spaces, whatever text the loaded scheme carried.
        EXPECT_EQ(g.labelPanels[s].caption, std::string(10, ' '));
    }
    std::vector<std::string> expectedNumbers;
    // Slots are visited top to bottom, so the gathered captions must read "1" to "N" in order.
    for (int n = 1; n <= c.inputCount; ++n) expectedNumbers.push_back(std::to_string(n));
    EXPECT_EQ(numbers, expectedNumbers);

    // Output rows: "МР №1" at 0..7, "МР №2" at 8..15, each module numbered from 1.
    for (int k = 0; k < 16; ++k) {
        // Row k = 10 is output 3 of the second module and shows only when relay2Outputs is at
        // least 3.
        const int number = k % 8 + 1;
        const int count = k < 8 ? c.relay1Outputs : c.relay2Outputs;
        const bool expected = number <= count;
        EXPECT_EQ(g.outputNumberPanels[k].visible, expected) << "output row " << k;
        EXPECT_EQ(g.outputLabelPanels[k].visible, expected) << "output row " << k;
        if (expected) {
            EXPECT_EQ(g.outputNumberPanels[k].caption, std::to_string(number));
        }
    }
}

TEST_P(VariantLayout, PlacesAndSizesThePanels) {
    const LayoutCase c = GetParam();
    const GridState& g = rig.grid;
    const GridElement& mvdi1 = g.panel(GridPanel::PanMvdi1);
    const GridElement& dv = g.panel(GridPanel::PanDv);
    const GridElement& fb = g.panel(GridPanel::PanFB);

    EXPECT_TRUE(mvdi1.visible);
    EXPECT_EQ(mvdi1.height, c.panMvdi1Height);
    EXPECT_EQ(g.panel(GridPanel::PanMvdi2).visible, c.secondModulePanel);
    EXPECT_EQ(dv.visible, c.relayInputPanel);
    EXPECT_EQ(dv.top, c.panDvTop);
    if (c.relayInputPanel) {
        // Height is checked only for a shown PanDv; a hidden one is checked only for its top.
        EXPECT_EQ(dv.height, c.panDvHeight);
    }
    EXPECT_EQ(fb.top, c.panFbTop);
    EXPECT_FALSE(fb.visible);  // until a block exists
}

TEST_P(VariantLayout, ShowsTheControlsAndHeadingsOfTheVariant) {
    const LayoutCase c = GetParam();
    const GridState& g = rig.grid;
    const GridElement& ack = g.control(StripControl::PVnKvit);
    EXPECT_TRUE(ack.visible);
    EXPECT_FALSE(ack.down);
    EXPECT_EQ(ack.enabled, c.ackEnabled);
    EXPECT_TRUE(g.control(StripControl::CBoxUstrZ).visible);
    EXPECT_FALSE(g.control(StripControl::EditNUstrZ).visible);

    struct Expect {
        Heading heading;
        bool shown;
    };
    // Label7, Label11, Label14 and Label15 show in every variant, and Label13 in none. Label9 and
    // Label20 follow each module's output count, and the rest follow relayHeadings.
    const Expect headings[] = {
        {Heading::Label3, c.relayHeadings},
        {Heading::Label4, c.relayHeadings},
        {Heading::Label7, true},
        {Heading::Label8, c.relayHeadings},
        {Heading::Label9, c.relay1Outputs != 0},
        {Heading::Label10, c.relayHeadings},
        {Heading::Label11, true},
        {Heading::Label13, false},
        {Heading::Label14, true},
        {Heading::Label15, true},
        {Heading::Label19, c.relayHeadings},
        {Heading::Label20, c.relay2Outputs != 0},
    };
    for (const Expect& e : headings)
        EXPECT_EQ(g.heading(e.heading).visible, e.shown) << g.heading(e.heading).name;
    // Exactly one creation is counted after SetUp's load and create.
    EXPECT_EQ(rig.model.schemeCreated, 1);
}

TEST_P(VariantLayout, LeavesNothingOfThePreviousScheme) {
    const GridState& g = rig.grid;
    const TProgDunClass& m = rig.model;
    // Rows 0..31 belong to the slots and 32..39 to the eight blocks.
    for (int r = 0; r < 40; ++r) {
        EXPECT_FALSE(g.signalCells[r].visible) << r;
        EXPECT_EQ(g.cellNumberTexts[r].caption, "00") << r;
        EXPECT_FALSE(g.delayCells[r].visible) << r;
        EXPECT_EQ(g.delayTexts[r].caption, "00") << r;
        EXPECT_FALSE(g.outputCells[r].visible) << r;
        EXPECT_EQ(g.module1Lists[r].caption, "") << r;
        EXPECT_EQ(g.module1Markers[r].hint, "Выходы МР №1:") << r;
        EXPECT_EQ(g.module2Lists[r].hint, "Выходы МР №2:") << r;
        EXPECT_FALSE(g.rowLines[r].visible) << r;
        // A hidden row line keeps its design geometry: its last pixel column is PanMvdi1's output
        // bus's left edge.
        EXPECT_EQ(g.rowLines[r].right() - 1, g.outputBus(GridPanel::PanMvdi1).left) << r;
    }
    for (int s = 0; s < 32; ++s) EXPECT_FALSE(g.tapLines[s].visible || g.tapDots[s].visible);
    for (int k = 0; k < 16; ++k)
        EXPECT_FALSE(g.outputStubs[k].visible || g.outputSymbols[k].visible);
    for (int b = 0; b < 8; ++b) {
        EXPECT_FALSE(g.blockBodies[b].visible || g.feedbackLines[b].visible ||
                     g.feedbackRisers[b].visible || g.blockOutputCircles[b].visible);
    }
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(g.inputLines[i].visible || g.sourceTexts[i].visible);
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(g.inputBusBars[p].visible || g.outputBusBars[p].visible) << p;

    // Every slot and block record must equal a default-constructed record, with no block selected.
    for (const SignalRecord& r : m.slotRecords) EXPECT_EQ(r, SignalRecord{});
    for (const BlockRecord& b : m.blockRecords) EXPECT_EQ(b, BlockRecord{});
    EXPECT_EQ(m.processingMask, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(m.blockCount, 0);
    EXPECT_EQ(m.selectedBlock, -1);
    // Creating leaves the packed image and the device byte to the loaders and writers.
    EXPECT_EQ(m.workingDeviceByte() & kExternalAckBit, kExternalAckBit);
}

// Runs all four tests once for each row of kLayouts.
INSTANTIATE_TEST_SUITE_P(AllVariants, VariantLayout, testing::ValuesIn(kLayouts));

}  // namespace
}  // namespace dun7
