/*
 * Checks how grid clicks on a 24/16 scheme move the input, block and output-label selections. It
 * also covers the in-place label editor, the contact bit and external acknowledgement. Each test
 * builds a SchemeRig, acts on its model, then reads both the model fields and rig.grid, because
 * the model is expected to redraw the grid itself. The parameterised suite replays click lists,
 * compares every clickGrid answer, and checks that only the selected panel of each strip is aqua.
 * Order matters in the editor tests: a label must be opened by an OutputNumber click before
 * commitOutputLabel writes to it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;
using Kind = TProgDunClass::GridClickKind;
using Command = TProgDunClass::GridCommand;
using Editor = TProgDunClass::LabelEditorChange;
using Answer = TProgDunClass::GridClickAnswer;

// --- Click sequences --------------------------------------------------------------------------

struct Click {
    // Which part of the grid is clicked; together with index it decides which selection clickGrid
    // changes.
    Kind kind;
    // Input slot, block number, output number or grid row, depending on kind; the cell kinds take
    // grid rows.
    int index;
    // What clickGrid must return for this click, checked click by click so that a wrong answer in
    // mid-sequence is reported with its position.
    Answer answer;
};

struct SelectionCase {
    const char* what;
    std::vector<Click> clicks;
    int slot;  // expected selection afterwards
    // Expected selected block after the last click, -1 for none; no case expects an input and a
    // block selected together.
    int block;
    // Expected output whose label editor is open, -1 when closed; it is kept apart from the other
    // two selections.
    int outputLabel;

    // Lets gtest name a failing case by its description instead of dumping the struct's bytes.
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }
};

// Default answer: no grid command and no editor change, as expected from number clicks that only
// move a selection.
const Answer kNothing{};
const Answer kProgram{Command::ProgramBlock, Editor::None};
const Answer kSignalling{Command::Signalling, Editor::None};
const Answer kDelay{Command::Delay, Editor::None};
const Answer kOutputs{Command::Outputs, Editor::None};
const Answer kOpen{Command::None, Editor::Open};
const Answer kClose{Command::None, Editor::Close};

// By these expectations, a cell on row 33 selects block 1 and one on row 39 selects block 7, while
// row 31 stays an input slot, so block rows begin at row 32. Number clicks toggle, body and cell
// clicks always select, and an open output label survives unrelated clicks.
const SelectionCase kSequences[] = {
    {"input number toggles", {{Kind::InputNumber, 3, kNothing}}, 3, -1, -1},
    {"same input twice is off",
     {{Kind::InputNumber, 3, kNothing}, {Kind::InputNumber, 3, kNothing}},
     -1,
     -1,
     -1},
    {"another input moves the selection",
     {{Kind::InputNumber, 3, kNothing}, {Kind::InputNumber, 27, kNothing}},
     27,
     -1,
     -1},
    {"block number deselects the input",
     {{Kind::InputNumber, 3, kNothing}, {Kind::BlockNumber, 2, kNothing}},
     -1,
     2,
     -1},
    {"same block number twice is off",
     {{Kind::BlockNumber, 2, kNothing}, {Kind::BlockNumber, 2, kNothing}},
     -1,
     -1,
     -1},
    {"input number deselects the block",
     {{Kind::BlockNumber, 2, kNothing}, {Kind::InputNumber, 5, kNothing}},
     5,
     -1,
     -1},
    {"block body selects and programs, and keeps it on the second click",
     {{Kind::InputNumber, 3, kNothing},
      {Kind::BlockNumber, 1, kNothing},
      {Kind::BlockBody, 4, kProgram},
      {Kind::BlockBody, 4, kProgram}},
     -1,
     4,
     -1},
    {"a cell selects its row every time",
     {{Kind::SignalCell, 7, kSignalling}, {Kind::SignalCell, 7, kSignalling}},
     7,
     -1,
     -1},
    {"cells of block rows select the block",
     {{Kind::InputNumber, 3, kNothing}, {Kind::DelayCell, 33, kDelay}},
     -1,
     1,
     -1},
    {"last block row", {{Kind::OutputCell, 39, kOutputs}}, -1, 7, -1},
    {"a cell after a block selects the input row",
     {{Kind::BlockNumber, 6, kNothing}, {Kind::OutputCell, 31, kOutputs}},
     31,
     -1,
     -1},
    {"output label stays open over other clicks",
     {{Kind::OutputNumber, 0, kOpen},
      {Kind::SignalCell, 4, kSignalling},
      {Kind::BlockNumber, 3, kNothing}},
     -1,
     3,
     0},
    {"another output number moves the open label",
     {{Kind::OutputNumber, 2, kOpen}, {Kind::OutputNumber, 13, kOpen}},
     -1,
     -1,
     13},
    {"own output number closes the label and keeps the input",
     {{Kind::InputNumber, 9, kNothing},
      {Kind::OutputNumber, 2, kOpen},
      {Kind::OutputNumber, 2, kClose}},
     9,
     -1,
     -1},
    {"anything else", {{Kind::InputNumber, 9, kNothing}, {Kind::Other, 0, kNothing}}, 9, -1, -1},
};

class ClickSequence : public testing::TestWithParam<SelectionCase> {};

TEST_P(ClickSequence, SelectsAndHighlightsOnlyTheSelection) {
    const SelectionCase& c = GetParam();
    SchemeRig rig;
    rig.create(24, 16);
    TProgDunClass& m = rig.model;
    for (std::size_t k = 0; k < c.clicks.size(); ++k) {
        const Click& click = c.clicks[k];
        // Streaming the click position tells which step of the sequence gave the wrong answer.
        EXPECT_EQ(m.clickGrid(click.kind, click.index), click.answer) << "click " << k;
    }
    EXPECT_EQ(m.selectedSlot, c.slot);
    EXPECT_EQ(m.selectedBlock, c.block);
    EXPECT_EQ(m.selectedOutputLabel, c.outputLabel);
    // Selecting is no edit: even clicks answered with a program or signalling command must leave
    // modified at zero.
    EXPECT_EQ(m.modified, 0);

    const GridState& g = rig.grid;
    // Exactly the panel at the selected index must be aqua and all others button face; with -1 no
    // index matches, so every panel must be button face.
    const auto expectHighlight = [](const auto& panels, int selected) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const Rgb expected =
                static_cast<int>(i) == selected ? colour::kAqua : colour::kButtonFace;
            EXPECT_EQ(panels[i].background, expected) << panels[i].name;
        }
    };
    expectHighlight(g.numberPanels, c.slot);
    expectHighlight(g.blockNumberPanels, c.block);
    expectHighlight(g.outputNumberPanels, c.outputLabel);
    // The text editor must be visible exactly while an output label is open.
    EXPECT_EQ(g.control(StripControl::EditText).visible, c.outputLabel != -1);
}

INSTANTIATE_TEST_SUITE_P(Grid, ClickSequence, testing::ValuesIn(kSequences));

// --- In-place output label editor -----------------------------------------------------------

TEST(OutputLabelEditor, LiesOverTheLabelOfItsOutputInEitherPanel) {
    struct Place {
        int output;
        int left;
        int top;  // in the scroll area: PanMvdi1 at 0, PanMvdi2 at 416
    };
    // Within a panel, labels lie 32 pixels apart: output 11 at 40 + 11·32 = 392 in the first,
    // output 15 at 424 + 3·32 = 520 in the second, so outputs 11 and 12 cover the switch between
    // panels.
    const Place places[] = {{0, 726, 40}, {11, 726, 392}, {12, 726, 424}, {15, 726, 520}};
    SchemeRig rig;
    rig.create(24, 16);
    for (const Place& p : places) {
        // Each label gets its own text first, so the caption check proves the editor shows the
        // label of the clicked output.
        rig.model.setOutputLabel(p.output, "Выход " + std::to_string(p.output));
        // ASSERT ends the test if opening fails, since the position checks would then read a
        // closed editor.
        ASSERT_EQ(rig.model.clickGrid(Kind::OutputNumber, p.output), kOpen);
        const GridElement& editor = rig.grid.control(StripControl::EditText);
        EXPECT_EQ(editor.left, p.left) << p.output;
        EXPECT_EQ(editor.top, p.top) << p.output;
        EXPECT_EQ(editor.caption, "Выход " + std::to_string(p.output));
        EXPECT_TRUE(editor.visible);
    }
}

TEST(OutputLabelEditor, CommitsTheTextToTheSelectedOutputOnly) {
    struct Commit {
        std::string typed;
        std::string stored;
    };
    // Empty text is stored as ten blanks; an eleven-character label keeps its first ten
    // characters.
    const Commit commits[] = {
        {"", "          "},
        {"Насос 1", "Насос 1"},
        {"ЗадвижкаN12", "ЗадвижкаN1"},  // more than 10 characters never reach the label
    };
    SchemeRig rig;
    rig.create(24, 16);
    TProgDunClass& m = rig.model;
    // Opening output 5 first is what lets each commit below reach label 5.
    m.clickGrid(Kind::OutputNumber, 5);
    for (const Commit& c : commits) {
        // The returned text is the text as stored, and it must also be the caption drawn on the
        // label.
        EXPECT_EQ(m.commitOutputLabel(c.typed), c.stored);
        EXPECT_EQ(rig.grid.outputLabelPanels[5].caption, c.stored);
    }

    // Closed: the last text stays on its label, a late commit changes no label.
    m.clickGrid(Kind::OutputNumber, 5);
    // The second click on output 5 closed the editor, so this commit must reach no label.
    m.commitOutputLabel("Другое");
    for (const GridElement& label : rig.grid.outputLabelPanels) {
        EXPECT_NE(label.caption, "Другое") << label.name;
    }
    EXPECT_EQ(rig.grid.outputLabelPanels[5].caption, "ЗадвижкаN1");
}

// A typed output label is an edit: exit must offer to save it. Leaving the editor with the
// label as it was is none.
TEST(OutputLabelEditor, AChangedLabelMarksTheDataChanged) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    // The editor must be open for the commits below to apply to output 2.
    m.clickGrid(Kind::OutputNumber, 2);
    m.commitOutputLabel("");
    EXPECT_EQ(m.modified, 0) << "ten blanks were there already";
    m.commitOutputLabel("Сирена");
    EXPECT_EQ(m.modified, 1);
    // Reset, so the next commit shows whether an identical text still counts as a change.
    m.modified = 0;
    m.commitOutputLabel("Сирена");
    EXPECT_EQ(m.modified, 0);
}

// --- Contact state and external acknowledgement ------------------------------------------

TEST(ContactButton, SetsOnlyTheNormallyOpenBitOfItsSlot) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    // 0xC5 already has other bits set, so the test shows that only bit 0x20 moves: 0xC5 | 0x20 =
    // 0xE5, and clearing it gives back 0xC5.
    m.slotRecords[26].signalByte = 0xC5;
    m.setContactNormallyOpen(26, true);
    EXPECT_EQ(m.slotRecords[26].signalByte, 0xE5);
    EXPECT_EQ(m.modified, 1);
    m.setContactNormallyOpen(26, false);
    EXPECT_EQ(m.slotRecords[26].signalByte, 0xC5);
    // The neighbouring slot keeps its default record, so the write stays within slot 26.
    EXPECT_EQ(m.slotRecords[25], SignalRecord{});
}

TEST(ExternalAckButton, CarriesTheSchemeDeviceNumberAndTheAckBit) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    m.setDeviceByte(0x25);  // a previous device number with the bit set
    // The device byte is rebuilt from deviceIndex, giving 6 | kExternalAckBit rather than 0x25
    // with bits added.
    m.deviceIndex = 6;

    // false means the switch was accepted; the refused case below returns true.
    EXPECT_FALSE(m.switchExternalAck(rig.edit1, rig.edit2, true));
    EXPECT_EQ(m.deviceByte(), 6 | kExternalAckBit);
    EXPECT_EQ(m.workingDeviceByte(), 6 | kExternalAckBit);
    EXPECT_EQ(m.modified, 1);
    // Label13 is shown while acknowledgement is on and hidden again once it is switched off.
    EXPECT_TRUE(rig.grid.heading(Heading::Label13).visible);

    m.deviceIndex = 2;
    EXPECT_FALSE(m.switchExternalAck(rig.edit1, rig.edit2, false));
    // Switching off stores the plain index 2, without the acknowledgement bit.
    EXPECT_EQ(m.deviceByte(), 2);
    EXPECT_FALSE(rig.grid.heading(Heading::Label13).visible);
}

TEST(ExternalAckButton, RefusedCodeChangesNothingButTheFlagAndTheButtonGoesBack) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    m.slotRecords[27].signalByte = 0x41;
    m.deviceIndex = 6;
    // This code field text makes the switch refuse, as the single error box below confirms.
    rig.edit2.setText("5");

    EXPECT_TRUE(m.switchExternalAck(rig.edit1, rig.edit2, true));
    EXPECT_EQ(m.modified, 1);
    // Refusal leaves the device byte at 0 and slot 27, the last input of a 12/4 scheme, untouched,
    // though modified is still set.
    EXPECT_EQ(m.deviceByte(), 0);
    EXPECT_EQ(m.slotRecords[27].signalByte, 0x41);
    EXPECT_FALSE(rig.grid.control(StripControl::PVnKvit).down);
    EXPECT_FALSE(rig.grid.heading(Heading::Label13).visible);
    EXPECT_EQ(rig.ui.boxes.size(), 1u);  // the code field's input error
}

}  // namespace
}  // namespace dun7
