/*
 * Tests the delay command. beginDelay checks that the selected row may take a delay and fills a
 * DelayForm from the row's delay byte. applyDelay parses the step and setpoint texts back into
 * that byte and redraws the row's delay cell. A row is either an input slot or kFirstBlockRow plus
 * a block index, and both are reached through rowRecord. In the delay byte, 0x80 is blocking, 0x40
 * selects the 10 s step and the low six bits hold the units.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::SchemeRig;
using Form = TProgDunClass::DelayForm;

constexpr int kBlockRow = design::kFirstBlockRow;
const std::string kInputError = " Ошибка ввода ";
const std::string kNoStep = "Не задана дискретность времени задержки";
const std::string kNoSetpoint = "Не задана уставка времени задержки";

TEST(DelayBegin, VariantWithoutRelayModuleHasNoDelays) {
    // Both an input slot and a block are refused in 12/0, since a variant without a relay module
    // has no delays.
    for (const auto& [slot, block] : {std::pair{2, -1}, std::pair{-1, 0}}) {
        SchemeRig rig;
        rig.create(12, 0);
        TProgDunClass& m = rig.model;
        m.selectedSlot = slot;
        m.selectedBlock = block;
        Form form;
        // A true result means the command was refused.
        EXPECT_TRUE(m.beginDelay(form));
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, "Недоступная функция");
        EXPECT_EQ(rig.ui.boxes[0].caption, "Предупреждение");
        EXPECT_EQ(m.modified, 1);
    }
}

TEST(DelayBegin, SharesTheSelectionChecksOfTheRowCommands) {
    SchemeRig rig;
    rig.create(12, 4);
    TProgDunClass& m = rig.model;
    // With external acknowledgement on, the last input, slot 27 of 12/4, is taken over, so its row
    // is refused just as the row commands refuse it.
    m.setExternalAck(true);
    m.selectedSlot = 27;  // input 16, the last one
    m.selectedBlock = -1;
    Form form;
    EXPECT_TRUE(m.beginDelay(form));
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "Недоступная функция");
}

TEST(DelayBegin, FillsTheDialogFromTheRow) {
    SchemeRig rig;
    rig.create(24, 8);
    TProgDunClass& m = rig.model;
    m.slotRecords[25].delayByte = 0xC6;  // blocking, 10 s step, 6 units
    m.selectedSlot = 25;
    m.selectedBlock = -1;
    Form input;
    ASSERT_FALSE(m.beginDelay(input));
    EXPECT_EQ(input.row, 25);
    EXPECT_FALSE(input.forBlock);
    // The number text is the input number: 24/8 puts inputs 25..32 in slots 24..31, so slot 25 is
    // input 26.
    EXPECT_EQ(input.number, "26");
    EXPECT_EQ(input.step, "10");
    EXPECT_EQ(input.setpoint, "6");

    m.selectedSlot = -1;
    m.selectedBlock = 7;
    Form block;
    ASSERT_FALSE(m.beginDelay(block));
    // Block index 7 is shown as block 8. A zero delay byte reads as the 1 s step with 0 units.
    EXPECT_EQ(block.row, kBlockRow + 7);
    EXPECT_TRUE(block.forBlock);
    EXPECT_EQ(block.number, "ФБЛ 8");
    EXPECT_EQ(block.step, "1");
    EXPECT_EQ(block.setpoint, "0");
}

struct ApplyCase {
    const char* what;
    const char* step;
    const char* setpoint;
    std::uint8_t before;
    std::vector<std::string> messages;
    std::uint8_t after;
    const char* shown;  // delay text; nullptr: the cell is hidden and reads "00"

    friend void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.what; }
};

class DelayApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(DelayApply, StoresTheDelayOrRemovesIt) {
    const ApplyCase& c = GetParam();
    for (const int row : {3, kBlockRow + 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        SchemeRig rig;
        rig.create(12, 4);
        TProgDunClass& m = rig.model;
        // Only the delay byte may change, so the other three bytes are fixed and checked
        // afterwards.
        m.rowRecord(row) = {0x41, 0x01, 0x00, c.before};
        // Draws the starting state, so the check confirms that applyDelay redraws the cell rather
        // than leaving the old one.
        m.showDelay(row, m.rowRecord(row));
        Form form;
        form.row = row;
        form.step = c.step;
        form.setpoint = c.setpoint;
        m.applyDelay(form);

        std::vector<std::string> shownMessages;
        for (const MessageBox& box : rig.ui.boxes) shownMessages.push_back(box.text);
        EXPECT_EQ(shownMessages, c.messages);
        const SignalRecord expected{0x41, 0x01, 0x00, c.after};
        EXPECT_EQ(m.rowRecord(row), expected);
        EXPECT_EQ(rig.grid.delayCells[row].visible, c.shown != nullptr);
        EXPECT_EQ(rig.grid.delayTexts[row].caption, c.shown ? c.shown : "00");
    }
}

// For example, "10" and "6" on 0x80 keep blocking and add 0x40 | 6, giving 0xC6, shown as 60. A
// refused step clears the step and the units but keeps blocking, so 0x83 becomes 0x80. Zero units
// keep a valid 10 s step, so 0x83 becomes 0xC0. An input-error box comes before the missing-value
// message. The units are checked before the step, and empty fields report only the step.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayApply,
    ::testing::Values(
        ApplyCase{"10 s step, 6 units", "10", "6", 0x80, {}, 0xC6, "60"},
        ApplyCase{"1 s step, 60 units", "1", "60", 0x45, {}, 0x3C, "60"},
        ApplyCase{"leading zero", "01", "05", 0x00, {}, 0x05, "5"},
        ApplyCase{"61 units", "1", "61", 0x85, {kInputError, kNoSetpoint}, 0x80, nullptr},
        ApplyCase{"61 units keep a 10 s step",
                  "10",
                  "61",
                  0x05,
                  {kInputError, kNoSetpoint},
                  0x40,
                  nullptr},
        ApplyCase{"5 s step", "5", "6", 0x83, {kInputError, kNoStep}, 0x80, nullptr},
        ApplyCase{"no step", "0", "6", 0x83, {kNoStep}, 0x80, nullptr},
        ApplyCase{"no units with a 10 s step", "10", "0", 0x83, {kNoSetpoint}, 0xC0, nullptr},
        ApplyCase{"no units before a wrong step", "5", "00", 0x00, {kNoSetpoint}, 0x00, nullptr},
        ApplyCase{"both fields cleared", "", "", 0xC3, {kNoStep}, 0x80, nullptr}));

}  // namespace
}  // namespace dun7
