/*
 * Drives the label command of TProgDunClass through a SchemeRig, whose model, recorded message
 * boxes in ui and drawn grid the tests inspect. beginLabel returns true when it refuses, after
 * showing one warning box, and false when it has filled the form. applyLabel then takes the edited
 * form back into the model and the grid. The tests cover the refusals, what the form receives, the
 * label width, and how the processing flag drives the mask and the contact button.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;
using Form = TProgDunClass::LabelForm;

// Ten is the label width. This is the label a newly created slot carries, and also what an empty
// typed label is stored as.
const std::string kTenBlanks(10, ' ');

// A selection that beginLabel must refuse, with the exact warning text it must show; a slot or
// block of -1 means nothing is selected there.
struct RefusalCase {
    const char* what;
    int slot;
    int block;
    bool externalAck;
    const char* message;

    // Lets gtest name a failing case by its description instead of dumping its bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class LabelRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Even a refusal sets modified to 1, so only the unchanged mask and grid snapshot prove that
// nothing else moved.
TEST_P(LabelRefusal, WarnsAndChangesNothingButTheModifiedFlag) {
    const RefusalCase& c = GetParam();
    SchemeRig rig;
    rig.create(12, 4);  // inputs 1..12 in slots 0..11, 13..16 in slots 24..27
    TProgDunClass& m = rig.model;
    if (c.externalAck) m.setExternalAck(true);
    m.selectedSlot = c.slot;
    m.selectedBlock = c.block;
    const auto mask = m.processingMask;
    const auto before = test::snapshot(rig.grid);

    Form form;
    EXPECT_TRUE(m.beginLabel(form));
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, c.message);
    EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(m.modified, 1);
    EXPECT_EQ(m.processingMask, mask);
    EXPECT_EQ(test::snapshot(rig.grid), before);
}

// 12/4 fills slots up to 27, so slot 30 has no input. Slot 27 holds input 16, the last one, and is
// refused only while external acknowledgement is on.
const RefusalCase kRefusals[] = {
    {"nothing selected", -1, -1, false, "Не выбран № входа"},
    // Only a block: it has no label, so the input is what is missing.
    {"only a block selected", -1, 3, false, "Не выбран № входа"},
    {"input and block both selected", 4, 3, false, "Выбрано более одного входа"},
    {"slot without an input in the variant", 30, -1, false, "Не выбран № входа"},
    {"last input serves external acknowledgement", 27, -1, true, "Недоступная функция"},
};
INSTANTIATE_TEST_SUITE_P(Checks, LabelRefusal, ::testing::ValuesIn(kRefusals));

TEST(LabelCommand, FillsTheDialogFromTheSlot) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    rig.model.setInputLabel(rig.model.inputOfSlot(25), "Насос 2");
    m.selectedSlot = 25;  // input 14
    m.selectedBlock = -1;
    // The flag is set after slot 25 is selected, and input 4 at slot 3 later reads false, so the
    // flag belongs to one input.
    m.setInputProcessing(true);

    Form form;
    ASSERT_FALSE(m.beginLabel(form));
    EXPECT_EQ(m.modified, 1);
    EXPECT_EQ(form.slot, 25);
    EXPECT_EQ(form.number, "14");
    EXPECT_EQ(form.label, "Насос 2");
    EXPECT_TRUE(form.processing);

    // The same form is filled again, and number and label come from the new slot, not from the
    // earlier fill.
    m.selectedSlot = 3;
    ASSERT_FALSE(m.beginLabel(form));
    EXPECT_EQ(form.number, "4");
    EXPECT_EQ(form.label, kTenBlanks);  // as creation left it
    EXPECT_FALSE(form.processing);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

TEST(LabelCommand, StoresTheLabelAtItsFullWidthAndNoLonger) {
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"", kTenBlanks},
        {"Насос", "Насос"},
        {"Вентилятор", "Вентилятор"},
        {"Вентиляторы", "Вентилятор"},  // 11 Cyrillic characters, 22 bytes
        {"Pump 123456789", "Pump 12345"},
    };
    // Each case gets a fresh rig, so one stored label cannot affect the next. Longer text is cut
    // to ten characters, counting characters rather than bytes. Shorter text is kept unpadded, and
    // only empty text becomes ten blanks.
    for (const auto& c : cases) {
        SchemeRig rig;
        rig.create(6, 4);
        rig.model.selectedSlot = 2;
        rig.model.selectedBlock = -1;
        Form form;
        ASSERT_FALSE(rig.model.beginLabel(form));
        form.label = c.typed;
        rig.model.applyLabel(form);
        EXPECT_EQ(rig.grid.labelPanels[2].caption, c.stored) << c.typed;
    }
}

TEST(LabelCommand, ProcessingFollowsTheDialogAndRestoresTheContactState) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    const int slot = 8;  // input 9: bit 0 of mask byte 1
    m.setNormallyOpen(slot, SignalRecord::kNormallyOpenBit);
    m.selectedSlot = slot;
    m.selectedBlock = -1;
    // An ASSERT inside the lambda only leaves the lambda, so a refused beginLabel skips applyLabel
    // while the test goes on.
    const auto apply = [&](bool processing) {
        Form form;
        ASSERT_FALSE(m.beginLabel(form));
        form.processing = processing;
        m.applyLabel(form);
    };
    // A reference, so each check below sees the button as the latest applyLabel left it.
    const GridElement& contact = rig.grid.contactButtons[slot];

    apply(true);
    EXPECT_EQ(m.processingMask[1], 0x01);
    EXPECT_TRUE(contact.enabled);
    EXPECT_TRUE(contact.down);

    // The operator releases the button; switching off disables it as it stands.
    rig.grid.contactButtons[slot].down = false;
    apply(false);
    EXPECT_EQ(m.processingMask[1], 0x00);
    EXPECT_FALSE(contact.enabled);
    // The release was only on the button: the normally-open bit stays in the record.
    EXPECT_EQ(m.slotRecords[slot].signalByte, SignalRecord::kNormallyOpenBit);

    // Switching back on sets the button down again from that stored bit, not from how the operator
    // left it.
    apply(true);
    EXPECT_TRUE(contact.enabled);
    EXPECT_TRUE(contact.down);  // from the stored normally-open bit
    EXPECT_EQ(m.processingMask, (std::array<std::uint8_t, 4>{0x00, 0x01, 0x00, 0x00}));
}

}  // namespace
}  // namespace dun7
