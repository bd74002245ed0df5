/*
 * Tests how the two code fields drive code entry and scheme creation, using SchemeRig with
 * scripted message boxes and fake entry fields. A refused value shows one input-error box with a
 * beep, flashes the field red and then white, and leaves "00" in it. createFromCodeFields returns
 * true when it refuses a code and then keeps the scheme that was loaded before; a valid pair
 * stores both parts and derives the input count. The tests also cover leaving each field and
 * checking each kind of field with validateField.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scheme_rig.h"

namespace dun7 {
namespace {

using test::FakeEntryField;
using test::SchemeRig;

// Backgrounds recorded for one refusal: the field turns red, then back to white.
const std::vector<Rgb> kOneErrorFlash = {colour::kRed, colour::kWhite};

// Every refusal must give exactly one beep and one identical plain box with only an Ok button.
void expectInputErrors(const test::ScriptedUi& ui, int count) {
    ASSERT_EQ(static_cast<int>(ui.boxes.size()), count);
    EXPECT_EQ(ui.beeps, count);
    for (const MessageBox& box : ui.boxes) {
        EXPECT_EQ(box.text, " Ошибка ввода ");
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

// --- Creation -----------------------------------------------------------------------------

struct RefusedCode {
    const char* part1;
    const char* part2;
    // Selects which field must have been reset to "00": the first when true, the second otherwise.
    bool part1Refused;

    friend void PrintTo(const RefusedCode& c, std::ostream* os) {
        *os << c.part1 << "/" << c.part2;
    }
};

class RefusedCreation : public testing::TestWithParam<RefusedCode> {};

TEST_P(RefusedCreation, LeavesThePreviousSchemeAsItWas) {
    const RefusedCode c = GetParam();
    SchemeRig rig;
    test::Image image{};
    // Input 14 of 12/4 lies in slot 25, and the block below takes it directly (0x8E). The scheme
    // therefore has something that a wrong refusal would disturb.
    test::putRecord(image, 4 * 13, {0x43, 0x01, 0x00, 0x05});  // input 14, slot 25
    test::putRecord(image, 64, {0x01, 0x8E, 0, 0, 0, 0, 0, 0, 0});
    rig.load(12, 4, image);
    const test::GridSnapshot before = test::snapshot(rig.grid);
    const auto records = rig.model.slotRecords;
    const auto blocks = rig.model.blockRecords;
    // Beeps are cleared so that only the refused creation's beep is counted.
    rig.ui.beeps = 0;

    rig.edit1.setText(c.part1);
    rig.edit2.setText(c.part2);
    // A true result means the code was refused.
    EXPECT_TRUE(rig.model.createFromCodeFields(rig.edit1, rig.edit2));

    expectInputErrors(rig.ui, 1);
    EXPECT_EQ((c.part1Refused ? rig.edit1 : rig.edit2).text(), "00");
    EXPECT_EQ(rig.model.schemeCreated, 1);
    // The 16 inputs of 12/4 remain, so nothing was derived from the refused pair.
    EXPECT_EQ(rig.model.inputCount(), 16);
    EXPECT_EQ(rig.model.slotRecords, records);
    EXPECT_EQ(rig.model.blockRecords, blocks);
    EXPECT_EQ(test::snapshot(rig.grid), before);
}

// Only 7 is refused as a first part; the other pairs are refused in their second part.
INSTANTIATE_TEST_SUITE_P(Codes, RefusedCreation,
                         testing::Values(RefusedCode{"6", "0", false},
                                         RefusedCode{"12", "16", false},
                                         RefusedCode{"24", "6", false},
                                         RefusedCode{"24", "22", false},
                                         RefusedCode{"7", "4", true}));

// Leading zeros are read as plain numbers: "06" and "04" become 6 and 4, giving 6 + 4 = 10 inputs.
// A false result means the scheme was created.
TEST(Creation, ReadsLeadingZerosAndDerivesTheVariant) {
    SchemeRig rig;
    rig.edit1.setText("06");
    rig.edit2.setText("04");
    EXPECT_FALSE(rig.model.createFromCodeFields(rig.edit1, rig.edit2));
    EXPECT_EQ(rig.model.codePart1(), 6);
    EXPECT_EQ(rig.model.codePart2(), 4);
    EXPECT_EQ(rig.model.inputCount(), 10);
    EXPECT_EQ(rig.model.schemeCreated, 1);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

// --- Leaving the code fields ------------------------------------------------------------

TEST(CodeFields, ARefusedFirstPartIsReportedTwiceAndKeepsTheStoredPart) {
    // A refused first part is reported twice, with two boxes and two flashes, because the "00"
    // left behind is refused as a first part too. The stored part 1 stays at 12.
    SchemeRig rig;
    rig.model.setCodePart1(12);
    rig.edit1.setText("7");
    rig.model.leaveCodePart1Field(rig.edit1);
    expectInputErrors(rig.ui, 2);
    EXPECT_EQ(rig.edit1.text(), "00");
    EXPECT_EQ(rig.edit1.backgrounds,
              (std::vector<Rgb>{colour::kRed, colour::kWhite, colour::kRed, colour::kWhite}));
    EXPECT_EQ(rig.model.codePart1(), 12);

    rig.edit1.setText("24");
    rig.model.leaveCodePart1Field(rig.edit1);
    EXPECT_EQ(rig.model.codePart1(), 24);
    // Leaving the first field stores the part but does not derive the input count.
    EXPECT_EQ(rig.model.inputCount(), 0);  // not derived here
    EXPECT_EQ(rig.ui.boxes.size(), 2u);
}

struct SecondPartCase {
    int storedPart1;
    const char* text;
    int errors;
    // setCodePart2(99) runs before each case, so a value of 99 here means the second part was not
    // stored.
    int codePart2;   // afterwards; 99 stands for the value before
    int inputCount;  // afterwards: derived only when the field was taken

    friend void PrintTo(const SecondPartCase& c, std::ostream* os) {
        *os << c.storedPart1 << "/" << c.text;
    }
};

class SecondPartExit : public testing::TestWithParam<SecondPartCase> {};

TEST_P(SecondPartExit, StoresAndDerivesOnlyAValidPair) {
    const SecondPartCase c = GetParam();
    SchemeRig rig;
    rig.model.setCodePart1(c.storedPart1);
    rig.model.setCodePart2(99);
    rig.edit2.setText(c.text);
    rig.model.leaveCodePart2Field(rig.edit2);
    expectInputErrors(rig.ui, c.errors);
    EXPECT_EQ(rig.model.codePart2(), c.codePart2);
    // The input count is derived only when the pair was taken; otherwise it stays 0.
    EXPECT_EQ(rig.model.inputCount(), c.inputCount);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SecondPartExit,
    testing::Values(SecondPartCase{12, "4", 0, 4, 16},
                    // Refused, then the "00" left behind is a valid second part for 12 cells.
                    SecondPartCase{12, "5", 1, 0, 12},
                    // For 6 cells "00" is refused again.
                    SecondPartCase{6, "0", 2, 99, 0},
                    // No first part yet: nothing happens and nothing is said.
                    SecondPartCase{0, "4", 0, 99, 0}));

// --- Field validation and the key filter ------------------------------------------------

struct FieldCase {
    FieldKind kind;
    const char* text;
    bool refused;
};

// validateField returns true when it refuses. Accepted values here: first part 6 and 24, delay
// units 0..60, delay step 1 or 10, and second part 62 for a first part of 24. Empty or non-digit
// text is refused.
TEST(ValidateField, AcceptsOnlyTheKindsValues) {
    const FieldCase cases[] = {
        {FieldKind::CodePart1, "6", false},   {FieldKind::CodePart1, "06", false},
        {FieldKind::CodePart1, "24", false},  {FieldKind::CodePart1, "7", true},
        {FieldKind::CodePart1, "", true},     {FieldKind::CodePart1, "1a", true},
        {FieldKind::DelayUnits, "60", false}, {FieldKind::DelayUnits, "0", false},
        {FieldKind::DelayUnits, "61", true},  {FieldKind::DelayUnits, "", true},
        {FieldKind::DelayStep, "1", false},   {FieldKind::DelayStep, "10", false},
        {FieldKind::DelayStep, "5", true},    {FieldKind::DelayStep, "0", true},
        {FieldKind::CodePart2, "62", false},  {FieldKind::CodePart2, "22", true},
        {FieldKind::CodePart2, "6", true},
    };
    for (const FieldCase& c : cases) {
        SchemeRig rig;
        // The CodePart2 cases are judged against a first part of 24.
        rig.model.setCodePart1(24);
        FakeEntryField field(c.text);
        EXPECT_EQ(rig.model.validateField(field, c.kind), c.refused)
            << static_cast<int>(c.kind) << " '" << c.text << "'";
        expectInputErrors(rig.ui, c.refused ? 1 : 0);
        // A refused field is left holding "00"; an accepted one keeps its text.
        EXPECT_EQ(field.text(), c.refused ? "00" : c.text);
        EXPECT_EQ(field.backgrounds, c.refused ? kOneErrorFlash : std::vector<Rgb>{});
    }
}

}  // namespace
}  // namespace dun7
