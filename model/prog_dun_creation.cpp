/*
 * Checks the variant code fields and the delay entries, and builds the empty configuration of a
 * variant. A refused entry gets the same feedback everywhere: a red flash, a beep, a message, then
 * a white field reset to "00". Valid code parts are stored on their own, but the dimensions are
 * derived only once the second part is accepted. createConfiguration checks the pair first, then
 * empties the scheme, hides the panels and moves them back to their recorded tops. It then derives
 * the dimensions, lays out the rows and shows the headings the variant's relay modules call for.
 */
#include <optional>
#include <string>

#include "model/grid_state.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kResetText = "00";

void plainMessage(Ui* ui, const char* text) {
    if (ui) ui->show({text, "", MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
}

}  // namespace

// The field goes back to white with "00" only after the message, so the red marks the refused
// field while the message is open.
void TProgDunClass::showInputError(EntryField& field) {
    field.setBackground(colour::kRed);
    if (ui) ui->beep();
    plainMessage(ui, refusalText(Refusal::InputError));
    field.setBackground(colour::kWhite);
    field.setText(kResetText);
}

bool TProgDunClass::validateField(EntryField& field, FieldKind kind) {
    // The second part is judged against the first; without one there is nothing to say yet.
    if (kind == FieldKind::CodePart2 && codePart1() == 0) return true;
    const std::optional<int> value = decimalValue(field.text());
    bool valid = false;
    if (value) {
        const int v = *value;
        switch (kind) {
            case FieldKind::CodePart1:
                // For example, "12" is accepted and "8" is refused; codePart1 can never be stored
                // as anything else.
                valid = v == 6 || v == 12 || v == 24;
                break;
            case FieldKind::CodePart2:
                valid = isValidVariant(codePart1(), v);
                break;
            case FieldKind::DelayUnits:
                valid = v <= 60;
                break;
            case FieldKind::DelayStep:
                valid = v == 1 || v == 10;
                break;
        }
    }
    if (!valid) showInputError(field);
    // The result is true on refusal, like the other refusing operations, so callers test for
    // failure.
    return !valid;
}

bool TProgDunClass::readVariantCode(EntryField* part1, EntryField* part2) {
    bool failed = false;
    if (part1) {
        if (validateField(*part1, FieldKind::CodePart1)) {
            failed = true;
        } else {
            // This is reached only after validateField accepted the text, so decimalValue holds a
            // value here.
            setCodePart1(*decimalValue(part1->text()));
        }
    }
    if (part2) {
        if (validateField(*part2, FieldKind::CodePart2)) {
            failed = true;
        } else {
            setCodePart2(*decimalValue(part2->text()));
        }
    }
    return failed;
}

void TProgDunClass::leaveCodePart1Field(EntryField& edit1) {
    validateField(edit1, FieldKind::CodePart1);
    readVariantCode(&edit1, nullptr);
}

void TProgDunClass::leaveCodePart2Field(EntryField& edit2) {
    validateField(edit2, FieldKind::CodePart2);
    // Only leaving the second field derives the dimensions; leaving the first field stores its
    // part without deriving.
    if (!readVariantCode(nullptr, &edit2)) deriveDimensions();
}

bool TProgDunClass::createFromCodeFields(EntryField& edit1, EntryField& edit2) {
    if (readVariantCode(&edit1, &edit2)) return true;
    // A refused part returns before anything changes. A pair that passes both fields is still
    // checked by createConfiguration, and NoSuchVariant also counts as a refusal.
    return createConfiguration({codePart1(), codePart2()}) != CreateResult::Created;
}

TProgDunClass::CreateResult TProgDunClass::createConfiguration(VariantCode code) {
    // The pair is checked before anything is touched, so a code that is no variant leaves the
    // scheme and both code parts unchanged.
    if (!isValidVariant(code.part1, code.part2)) return CreateResult::NoSuchVariant;
    setCodePart1(code.part1);
    setCodePart2(code.part2);
    clearScheme();
    if (view) {
        GridState& g = *view;
        for (const StripControl c :
             {StripControl::EditNUstrZ, StripControl::CBoxUstrZ, StripControl::PVnKvit})
            g.control(c).visible = false;
        for (GridElement& panel : g.panels) panel.visible = false;
        g.panel(GridPanel::PanDv).top = panDvDesignTop;
        g.panel(GridPanel::PanFB).top = panFbDesignTop;
    }
    // schemeCreated stays 0 while the grid is rebuilt and is set to 1 only at the end.
    schemeCreated = 0;
    externalAck_ = false;
    deriveDimensions();
    layoutRows();
    if (view) {
        GridState& g = *view;
        GridElement& ack = g.control(StripControl::PVnKvit);
        ack.down = false;  // externalAck_ below
        g.heading(Heading::Label11).visible = true;
        ack.visible = true;
        // Only a variant with relay-module inputs has an input to give to the button.
        ack.enabled = relayInputCount() != 0 && codePart2() != 22;
        g.heading(Heading::Label15).visible = true;
        g.control(StripControl::CBoxUstrZ).visible = true;
        g.heading(Heading::Label9).visible = relay1Outputs() != 0;
        g.heading(Heading::Label20).visible = relay2Outputs() != 0;
        g.heading(Heading::Label14).visible = true;
        if (relayCode() != 0) {
            for (const Heading h : {Heading::Label3, Heading::Label4, Heading::Label10,
                                    Heading::Label8, Heading::Label19})
                g.heading(h).visible = true;
        }
        g.heading(Heading::Label7).visible = true;
    }
    schemeCreated = 1;
    // These are recorded last, so they change only when a creation succeeds, unlike codePart1/2,
    // which change whenever a field is left.
    schemeCodePart1_ = codePart1();
    schemeCodePart2_ = codePart2();
    return CreateResult::Created;
}

}  // namespace dun7
