#include "model/scheme_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/refusal.h"
#include "model/scheme.h"
#include "model/scheme_editing.h"

namespace dun7 {
namespace {

// What the window does to the document, one command or answer at a time.
enum class Step {
    Create,         // "Создать конфигурацию" with 12/4
    CreateRefused,  // with a code that is no variant
    Edit,           // a command that changes the scheme
    EditSame,       // a command that leaves the scheme as it was (the same text, say)
    Refuse,         // a command that stops at its checks
    Open,           // a file "a.dun" with a scheme of 24/8
    Read,           // a device's scheme of 6/4
    Save,           // written to "b.dun"
    Write,          // the image about to go to the device
    Select,         // a click on an input number
    Decline,        // "Нет" to saving or sending on exit
    LabelTyped,     // the in-place output label editor left with a new text
    LabelUntouched  // left with the text it was opened with
};

Scheme createdScheme(VariantCode code) {
    return std::get<Scheme>(createConfiguration(code));
}

void run(SchemeDocument& document, Step step) {
    switch (step) {
        case Step::Create:
            ASSERT_FALSE(document.create({12, 4}).has_value());
            break;
        case Step::CreateRefused:
            ASSERT_EQ(document.create({12, 12}), Refusal::InputError);
            break;
        case Step::Edit:
            document.apply(setDeviceIndex(document.scheme(), document.scheme().deviceIndex ^ 1));
            break;
        case Step::EditSame:
            document.apply(setDeviceIndex(document.scheme(), document.scheme().deviceIndex));
            break;
        case Step::Refuse:
            EXPECT_EQ(document.refuse(std::get<Refusal>(signallingRow(document.scheme(), {}))),
                      Refusal::NoRowSelected);
            break;
        case Step::Open:
            document.open(createdScheme({24, 8}), "a.dun");
            break;
        case Step::Read:
            document.read(createdScheme({6, 4}));
            break;
        case Step::Save:
            document.markSaved("b.dun");
            break;
        case Step::Write:
            document.markWritten();
            break;
        case Step::Select:
            document.select(Selection{1, -1, 3});
            break;
        case Step::Decline:
            document.dropChanges();
            break;
        case Step::LabelTyped:
        case Step::LabelUntouched: {
            Selection selection = document.selection();
            selection.outputLabel = 3;
            document.select(selection);
            document.commitOutputLabel(
                step == Step::LabelTyped ? "Сирена " + std::to_string(document.scheme().deviceIndex)
                                         : document.scheme().outputLabels[3]);
            break;
        }
    }
}

struct Expected {
    bool created;
    bool modified;
    std::string fileName;
    int part1;  // code of the scheme held, 0 for none
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    Expected expected;
};

using S = Step;

// The data-changed mark follows the commands, not a comparison with the saved scheme: an edit
// that gives back the same scheme and a refused command both count, an open or a read that
// replaces everything does not.
const Case kCases[] = {
    {"fresh document", {}, {false, false, "", 0}},
    {"selecting is no edit", {S::Select}, {false, false, "", 0}},
    {"creating", {S::Create}, {true, false, "", 12}},
    {"refused code before any scheme", {S::CreateRefused}, {false, false, "", 0}},
    {"refused code keeps the scheme and its mark",
     {S::Create, S::Edit, S::CreateRefused},
     {true, true, "", 12}},
    {"an edit", {S::Create, S::Edit}, {true, true, "", 12}},
    {"an edit that changes nothing", {S::Create, S::EditSame}, {true, true, "", 12}},
    {"a refused command", {S::Create, S::Refuse}, {true, true, "", 12}},
    {"selecting after a save",
     {S::Create, S::Edit, S::Save, S::Select},
     {true, false, "b.dun", 12}},
    {"creating keeps the mark", {S::Create, S::Edit, S::Create}, {true, true, "", 12}},
    {"opening keeps the mark", {S::Create, S::Edit, S::Open}, {true, true, "a.dun", 24}},
    {"opening a clean document", {S::Open}, {true, false, "a.dun", 24}},
    {"reading keeps the mark", {S::Create, S::Edit, S::Read}, {true, true, "", 6}},
    {"reading keeps the file name", {S::Open, S::Read}, {true, false, "a.dun", 6}},
    {"saving clears the mark", {S::Create, S::Edit, S::Save}, {true, false, "b.dun", 12}},
    {"saving names the file", {S::Open, S::Edit, S::Save}, {true, false, "b.dun", 24}},
    {"writing clears the mark", {S::Open, S::Edit, S::Write}, {true, false, "a.dun", 24}},
    {"an edit after a write", {S::Create, S::Edit, S::Write, S::Edit}, {true, true, "", 12}},
    {"declining on exit", {S::Create, S::Edit, S::Decline}, {true, false, "", 12}},
    {"a typed output label", {S::Create, S::LabelTyped}, {true, true, "", 12}},
    {"an output label left as it was", {S::Create, S::LabelUntouched}, {true, false, "", 12}},
};

TEST(SchemeDocument, SequencesOfCommandsSetTheCreatedAndModifiedMarks) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SchemeDocument document;
        for (const Step step : c.steps) run(document, step);
        EXPECT_EQ(document.schemeCreated(), c.expected.created);
        EXPECT_EQ(document.modified(), c.expected.modified);
        EXPECT_EQ(document.fileName(), c.expected.fileName);
        EXPECT_EQ(document.scheme().code.part1, c.expected.part1);
    }
}

// Every way a scheme arrives starts with nothing selected, also the in-place label editor.
TEST(SchemeDocument, CreatingOpeningAndReadingClearTheSelection) {
    for (const Step arrival : {S::Create, S::Open, S::Read}) {
        SchemeDocument document;
        run(document, S::Create);
        document.select(Selection{4, -1, 2});
        run(document, arrival);
        EXPECT_EQ(document.selection(), Selection{}) << static_cast<int>(arrival);
    }
}

// A refused code, a refused command and a selection change leave the scheme as it was; an
// edit that warns still takes effect and hands the warnings over in order.
TEST(SchemeDocument, RefusalsKeepTheSchemeAndWarningsComeBackWithTheEdit) {
    SchemeDocument document;
    ASSERT_FALSE(document.create({12, 4}).has_value());
    document.apply(setDeviceIndex(document.scheme(), 7));
    const Scheme before = document.scheme();

    EXPECT_EQ(document.create({7, 0}), Refusal::InputError);
    EXPECT_EQ(document.refuse(Refusal::NoRelayModule), Refusal::NoRelayModule);
    EXPECT_EQ(document.apply(std::variant<Scheme, Refusal>(Refusal::AckInput)), Refusal::AckInput);
    document.select(Selection{2, -1, -1});
    EXPECT_EQ(document.scheme(), before);

    const std::vector<Refusal> warnings = document.apply(setDelay(document.scheme(), 2, 10, 61));
    EXPECT_EQ(warnings, (std::vector<Refusal>{Refusal::InputError, Refusal::NoDelaySetpoint}));
    EXPECT_NE(document.scheme(), before);  // the step of 10 s stays on the record
}

// The commands put no output label anywhere while none is selected.
TEST(SchemeDocument, OutputLabelWithoutSelectionChangesNothing) {
    SchemeDocument document;
    ASSERT_FALSE(document.create({12, 4}).has_value());
    const Scheme before = document.scheme();
    document.commitOutputLabel("Сирена");
    EXPECT_EQ(document.scheme(), before);
    EXPECT_FALSE(document.modified());
}

// A save or a write builds the device byte afresh: the spare bits a loaded image carried are
// gone from the scheme once it has gone out, and a later edit does not bring them back.
TEST(SchemeDocument, SavingAndWritingDropTheDeviceBytesSpareBits) {
    for (const Step out : {S::Save, S::Write}) {
        SchemeDocument document;
        Scheme loaded = createdScheme({24, 8});
        loaded.deviceByteSpare = 0xC0;
        loaded.deviceIndex = 5;
        document.open(loaded, "a.dun");
        EXPECT_EQ(document.scheme().deviceByteSpare, 0xC0);
        run(document, out);
        EXPECT_EQ(document.scheme().deviceByteSpare, 0) << static_cast<int>(out);
        EXPECT_EQ(document.scheme().deviceIndex, 5);
    }
}

}  // namespace
}  // namespace dun7
