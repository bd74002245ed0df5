/*
 * Checks the value-based scheme editing functions against the TProgDunClass model object, run side
 * by side on the same scheme. Twins loads one image into both the model and a Scheme value. A
 * ScriptedUi records the model's message boxes, so refusals and warnings can be compared as texts.
 * EditStep applies one random command to both with the same Selection, and expectSame then
 * compares what a save of each would produce: packed image, device byte, acknowledgement and
 * labels. The selection checks and creation are also compared exhaustively over every selection
 * and over a range of variant codes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "dialog_fields.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"
#include "model/scheme.h"
#include "model/scheme_editing.h"
#include "model/scheme_image.h"
#include "model/scheme_repair.h"
#include "record_printers.h"
#include "scripted_ui.h"

namespace dun7 {
namespace {

using test::at;
using test::FakeEntryField;
using test::fieldNumber;
using test::ScriptedUi;

// Turns refusals into their box texts in the same order, so an edit's warnings can be compared
// with the boxes the model showed, which the ScriptedUi keeps only as text.
std::vector<std::string> textsOf(const std::vector<Refusal>& refusals) {
    std::vector<std::string> texts;
    for (const Refusal r : refusals) texts.emplace_back(refusalText(r));
    return texts;
}

// The same scheme in the model object and as a value, loaded from one image the way the file
// loader loads it, with full access; the commands' boxes are recorded.
struct Twins {
    // Records every box the model shows until takeBoxes drains it.
    ScriptedUi ui;
    // The two variant code fields, filled with the code as the window's fields would hold it;
    // switchExternalAck is handed them in EditStep.
    FakeEntryField edit1;
    FakeEntryField edit2;
    TProgDunClass old;
    Scheme scheme;

    // The model side follows the file loader's order: clear the repair notes, take the image,
    // create, set the device byte and number, unpack, check and show the acknowledgement state.
    Twins(VariantCode code, const Image& image) {
        edit1.setText(std::to_string(code.part1));
        edit2.setText(std::to_string(code.part2));
        old.ui = &ui;
        old.resetRepairs();
        old.image = image;
        EXPECT_EQ(old.createConfiguration(code), TProgDunClass::CreateResult::Created);
        old.setDeviceByte(image[kDeviceByteOffset]);
        // The device number comes from the low bits of the device byte only, so the
        // acknowledgement and spare bits play no part in it.
        old.selectDeviceNumbers(image[kDeviceByteOffset] & kDeviceIndexMask);
        old.unpackImage();
        old.checkAndRefresh();
        old.showExternalAckState((image[kDeviceByteOffset] & kExternalAckBit) != 0);
        // The value side is unpacked and repaired the same way; the repair notes are dropped
        // because only the resulting scheme is compared later.
        scheme = repairScheme(schemeFromImage(code, image)).scheme;
    }

    // The model keeps the selection in three separate fields, while the value functions take the
    // Selection itself.
    void select(Selection s) {
        old.selectedSlot = s.slot;
        old.selectedBlock = s.block;
        old.selectedOutputLabel = s.outputLabel;
    }

    // Drains the recorded boxes, so each comparison sees only the boxes of the command just run.
    std::vector<std::string> takeBoxes() {
        std::vector<std::string> texts;
        for (const MessageBox& box : ui.boxes) texts.push_back(box.text);
        ui.boxes.clear();
        return texts;
    }

    // What a save of each would send, and the labels that go with it.
    void expectSame() const {
        // The model's packed image carries the byte it loaded, so the device byte is rebuilt from
        // the number and button as a save does; the value has its spare bits cleared for the same
        // comparison.
        Image saved = old.packedImage();
        saved[kDeviceByteOffset] = static_cast<std::uint8_t>(
            (old.deviceIndex & kDeviceIndexMask) | (old.externalAck() ? kExternalAckBit : 0));
        Scheme value = scheme;
        value.deviceByteSpare = 0;
        EXPECT_EQ(imageOf(value), saved);
        EXPECT_EQ(scheme.externalAck, old.externalAck());
        // The value still holds the spare bits until it goes out, so they are checked separately
        // against the model's working byte under the spare-bit mask.
        EXPECT_EQ(scheme.deviceByteSpare, old.workingDeviceByte() & Scheme::kDeviceByteSpareBits);
        EXPECT_EQ(scheme.deviceIndex, old.deviceIndex);
        // Only the variant's inputs are compared; all output labels are.
        for (int i = 0; i < scheme.inputCount(); ++i)
            EXPECT_EQ(scheme.inputLabels[at(i)], old.inputLabel(i)) << "input " << i + 1;
        for (int k = 0; k < Scheme::kOutputLabelCount; ++k)
            EXPECT_EQ(scheme.outputLabels[at(k)], old.outputLabel(k)) << "output " << k + 1;
    }
};

// Random images of every kind: records with arbitrary bits, which the load repairs as it does.
Image randomImage(std::mt19937& rng) {
    // Each byte is non-zero about one time in three, taking bits 8..15 of the draw, so records mix
    // empty and arbitrary contents.
    Image image{};
    for (std::uint8_t& b : image) {
        const auto r = rng();
        b = r % 3 == 0 ? static_cast<std::uint8_t>(r >> 8) : 0;
    }
    // Devices 1..31, the acknowledgement now and then, and at times the spare bits.
    image[kDeviceByteOffset] = static_cast<std::uint8_t>(rng() % 31 | (rng() % 4 == 0 ? 0x20 : 0) |
                                                         (rng() % 3 == 0 ? 0xC0 : 0));
    return image;
}

// Every code of the table and codes next to them: an empty scheme where the model creates one,
// with the records, mask and labels a save of the model's would send.
TEST(SchemeEditingAgainstModel, CreationMakesTheModelsEmptySchemeOrRefusesTheCode) {
    // Part1 values around the table's codes and part2 from -1 to 23 give codes both inside and
    // just outside the table, e.g. 13/x and -1, so refusals are exercised too.
    for (const int part1 : {0, 6, 12, 13, 24}) {
        for (int part2 = -1; part2 <= 23; ++part2) {
            SCOPED_TRACE(testing::Message() << part1 << "/" << part2);
            TProgDunClass old;
            const bool created =
                old.createConfiguration({part1, part2}) == TProgDunClass::CreateResult::Created;
            const std::variant<Scheme, Refusal> answer = createConfiguration({part1, part2});
            // Both sides must agree on whether the code is accepted; every refusal must be
            // InputError.
            ASSERT_EQ(created, std::holds_alternative<Scheme>(answer));
            if (!created) {
                EXPECT_EQ(std::get<Refusal>(answer), Refusal::InputError);
                continue;
            }
            const Scheme& scheme = std::get<Scheme>(answer);
            EXPECT_EQ(scheme.code, (VariantCode{part1, part2}));
            EXPECT_EQ(imageOf(scheme), old.packedImage());
            EXPECT_FALSE(scheme.externalAck);
            for (int i = 0; i < kMaxInputCount; ++i)
                EXPECT_EQ(scheme.inputLabels[at(i)], old.inputLabel(i));
            for (int k = 0; k < Scheme::kOutputLabelCount; ++k)
                EXPECT_EQ(scheme.outputLabels[at(k)], old.outputLabel(k));
        }
    }
}

// --- The selection checks -------------------------------------------------------------------

// Every selection, with the acknowledgement on and off, on a variant without a relay module,
// one with relay-module inputs in slots 24.., and the largest.
TEST(SchemeEditingAgainstModel, SelectionChecksRefuseAndFillTheDialogsAsTheModelDoes) {
    // A fixed seed keeps the random images, and so any failure, reproducible.
    std::mt19937 rng(0xC0FFEE);
    for (const VariantCode code : {VariantCode{12, 0}, VariantCode{12, 4}, VariantCode{24, 8}}) {
        for (const bool ack : {false, true}) {
            Image image = randomImage(rng);
            // The device byte is fixed to index 3 (device 4), with and without the 0x20
            // acknowledgement bit, so only the ack state varies between the two runs.
            image[kDeviceByteOffset] = ack ? 0x23 : 0x03;
            Twins t(code, image);
            // Slot starts at -2 so that a negative value other than -1 (none) is tried as well.
            for (int slot = -2; slot < kSlotCount; ++slot) {
                for (int block = -1; block < static_cast<int>(kBlockCount); ++block) {
                    SCOPED_TRACE(testing::Message()
                                 << code.part1 << "/" << code.part2 << " ack " << ack << " slot "
                                 << slot << " block " << block);
                    const Selection sel{slot, block, -1};
                    // The boxes are drained first so they never carry over to the next check; a
                    // refusal must show exactly one box with its text.
                    const auto expectRefusal = [&](const auto& answer, bool refused) {
                        const std::vector<std::string> boxes = t.takeBoxes();
                        ASSERT_EQ(refused, std::holds_alternative<Refusal>(answer));
                        if (refused) {
                            EXPECT_EQ(boxes, std::vector<std::string>{
                                                 refusalText(std::get<Refusal>(answer))});
                        }
                    };

                    t.select(sel);
                    TProgDunClass::SignalForm signal;
                    // Each begin returns true when the model refuses the command.
                    const bool signalRefused = t.old.beginSignalling(signal);
                    const auto signalAnswer = signallingRow(t.scheme, sel);
                    expectRefusal(signalAnswer, signalRefused);
                    if (!signalRefused) {
                        const int row = std::get<int>(signalAnswer);
                        EXPECT_EQ(row, signal.row);
                        EXPECT_EQ(rowRecord(t.scheme, row).signalType(), signal.signalType);
                        EXPECT_EQ(std::to_string(rowRecord(t.scheme, row).cellNumber()),
                                  signal.cell);
                    }

                    TProgDunClass::DelayForm delay;
                    const bool delayRefused = t.old.beginDelay(delay);
                    const auto delayAnswer = delayRow(t.scheme, sel);
                    expectRefusal(delayAnswer, delayRefused);
                    if (!delayRefused) {
                        EXPECT_EQ(std::get<int>(delayAnswer), delay.row);
                    }

                    TProgDunClass::OutputsForm outputs;
                    const bool outputsRefused = t.old.beginOutputs(outputs);
                    const auto outputsAnswer = outputsRow(t.scheme, sel);
                    expectRefusal(outputsAnswer, outputsRefused);
                    if (!outputsRefused) {
                        const int row = std::get<int>(outputsAnswer);
                        EXPECT_EQ(row, outputs.row);
                        EXPECT_EQ(rowRecord(t.scheme, row).relayMask1, outputs.mask1);
                        EXPECT_EQ(rowRecord(t.scheme, row).blocking(), outputs.blocking);
                    }

                    TProgDunClass::LabelForm label;
                    const bool labelRefused = t.old.beginLabel(label);
                    const auto labelAnswer = labelInput(t.scheme, sel);
                    expectRefusal(labelAnswer, labelRefused);
                    if (!labelRefused) {
                        const int input = std::get<int>(labelAnswer);
                        EXPECT_EQ(std::to_string(input + 1), label.number);
                        EXPECT_EQ(t.scheme.processing[at(input)], label.processing);
                    }

                    // Last: the block command changes the selection.
                    // Each begin counts a block it creates; no apply follows here.
                    t.old.blockCount = programmedBlockCount(t.scheme);
                    TProgDunClass::BlockForm form;
                    const bool blockRefused = t.old.beginBlock(form);
                    const BlockChoice choice = chooseBlock(t.scheme, sel);
                    expectRefusal(choice.dialog, blockRefused);
                    // The slot is compared even when refused, because chooseBlock can change the
                    // selection either way.
                    EXPECT_EQ(choice.selection.slot, t.old.selectedSlot);
                    if (!blockRefused) {
                        const BlockDialog& dialog = std::get<BlockDialog>(choice.dialog);
                        EXPECT_EQ(choice.selection.block, t.old.selectedBlock);
                        EXPECT_EQ(dialog.block, form.block);
                        EXPECT_EQ(dialog.correcting, form.modeWord == "коррекция");
                        EXPECT_EQ(dialog.type, form.blockType);
                        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
                            EXPECT_EQ(dialog.inputs[k].direct, form.inputs[k].mode == 1);
                            EXPECT_EQ(dialog.inputs[k].fromBlock, form.inputs[k].source == 1);
                            EXPECT_EQ(std::to_string(dialog.inputs[k].number),
                                      form.inputs[k].number);
                            EXPECT_EQ(dialog.inputs[k].enabled, form.inputs[k].enabled);
                        }
                    }
                    // Stops the whole test at the first failure to keep one mismatch from
                    // repeating over every remaining selection.
                    if (HasFailure()) return;
                }
            }
        }
    }
}

// --- The edits --------------------------------------------------------------------------------

// Field texts an operator can leave in the dialogs, the edge values among them.
const std::vector<std::string> kCellTexts = {"",   "0",  "00", "1",  "07", "12",
                                             "24", "25", "31", "99", "x"};
// Texts with leading zeros, zero, empty and a non-number, so the value side's fieldNumber parsing
// is compared with the model's own reading of the raw text.
const std::vector<std::string> kStepTexts = {"", "0", "1", "10", "01", "5", "x"};
const std::vector<std::string> kSetpointTexts = {"", "0", "1", "60", "61", "07", "x"};
// The block dialog puts "00" into a field left empty before it closes.
const std::vector<std::string> kBlockNumberTexts = {"0",  "1",  "2",  "3",  "7",  "8", "11",
                                                    "12", "15", "16", "23", "24", "x"};
// Labels of different lengths, the empty one among them.
const std::vector<std::string> kLabels = {"", "Насос №1", "Задвижка 12 открыта", "0123456789"};

// One random edit, the same on both, with the selection the window would keep.
class EditStep {
public:
    // The selection is held by reference so that block() can update the test's selection the way
    // the window keeps it after a block command.
    EditStep(Twins& t, std::mt19937& rng, Selection& sel) : t_(t), rng_(rng), sel_(sel) {}

    void run() {
        // Draws 0..9; 8 and 9 both fall to the default, so block commands come twice as often as
        // each of the others.
        switch (below(10)) {
            case 0:
                signalling();
                break;
            case 1:
                delay();
                break;
            case 2:
                outputs();
                break;
            case 3:
                label();
                break;
            case 4:
                outputLabel();
                break;
            case 5:
                contact();
                break;
            case 6:
                externalAck();
                break;
            case 7:
                deviceNumber();
                break;
            default:
                block();
                break;
        }
    }

    // Describes the current step for failure messages; the test clears it before each step.
    std::string what;

private:
    // Runs the model's check; true when both refuse alike, or both accept with the same row.
    template <typename Answer>
    bool refused(bool oldRefused, const Answer& answer) {
        // When only one side refuses, the failure is recorded and true is returned, so neither
        // side applies the command and the two stay comparable.
        const std::vector<std::string> boxes = t_.takeBoxes();
        EXPECT_EQ(oldRefused, std::holds_alternative<Refusal>(answer)) << what;
        if (oldRefused) {
            EXPECT_EQ(boxes, std::vector<std::string>{refusalText(std::get<Refusal>(answer))});
        }
        return oldRefused || std::holds_alternative<Refusal>(answer);
    }

    void signalling() {
        TProgDunClass::SignalForm form;
        const auto row = signallingRow(t_.scheme, sel_);
        if (refused(t_.old.beginSignalling(form), row)) return;
        // A random signal type from codes 0..3; the model gets the raw cell text, the value its
        // parsed number.
        form.signalType = signalTypeFromCode(static_cast<int>(below(4)));
        form.cell = pick(kCellTexts);
        what = "signalling " + std::to_string(form.row) + " cell '" + form.cell + "'";
        t_.old.applySignalling(form);
        applied(
            setSignalling(t_.scheme, std::get<int>(row), form.signalType, fieldNumber(form.cell)));
    }

    void delay() {
        TProgDunClass::DelayForm form;
        const auto row = delayRow(t_.scheme, sel_);
        if (refused(t_.old.beginDelay(form), row)) return;
        form.step = pick(kStepTexts);
        form.setpoint = pick(kSetpointTexts);
        what = "delay " + std::to_string(form.row) + " '" + form.step + "' '" + form.setpoint + "'";
        t_.old.applyDelay(form);
        applied(setDelay(t_.scheme, std::get<int>(row), fieldNumber(form.step),
                         fieldNumber(form.setpoint)));
    }

    void outputs() {
        TProgDunClass::OutputsForm form;
        const auto row = outputsRow(t_.scheme, sel_);
        if (refused(t_.old.beginOutputs(form), row)) return;
        // Each mask is zero one time in three, otherwise a random byte.
        form.mask1 = below(3) == 0 ? 0 : static_cast<std::uint8_t>(rng_());
        form.mask2 = below(3) == 0 ? 0 : static_cast<std::uint8_t>(rng_());
        form.blocking = below(2) == 0;
        what = "outputs " + std::to_string(form.row);
        t_.old.applyOutputs(form);
        // setOutputs returns a scheme with no warnings; any box the model shows here stays queued
        // and would surface in the next step's comparison.
        t_.scheme =
            setOutputs(t_.scheme, std::get<int>(row), form.mask1, form.mask2, form.blocking);
    }

    void label() {
        TProgDunClass::LabelForm form;
        const auto input = labelInput(t_.scheme, sel_);
        if (refused(t_.old.beginLabel(form), input)) return;
        form.label = pick(kLabels);
        form.processing = below(2) == 0;
        what = "label " + form.number;
        t_.old.applyLabel(form);
        t_.scheme = setInputLabel(t_.scheme, std::get<int>(input), form.label, form.processing);
    }

    void outputLabel() {
        // Draws one index past the last label: the model then sees -1 (nothing selected), while
        // setOutputLabel gets the out-of-range index itself, and expectSame requires both to leave
        // the labels alike.
        const int output = static_cast<int>(below(Scheme::kOutputLabelCount + 1));
        const std::string text = pick(kLabels);
        what = "output label " + std::to_string(output);
        t_.old.selectedOutputLabel = output < Scheme::kOutputLabelCount ? output : -1;
        (void)t_.old.commitOutputLabel(text);
        t_.scheme = setOutputLabel(t_.scheme, output, text);
    }

    void contact() {
        const int slot = static_cast<int>(below(kSlotCount));
        const bool down = below(2) == 0;
        what = "contact " + std::to_string(slot);
        // Contacts are set by slot directly, with no selection check on either side.
        t_.old.setContactNormallyOpen(slot, down);
        t_.scheme = setNormallyOpen(t_.scheme, slot, down);
    }

    void externalAck() {
        const bool down = below(2) == 0;
        what = std::string("external ack ") + (down ? "on" : "off");
        // Switching the acknowledgement is expected to succeed every time in these sequences.
        EXPECT_FALSE(t_.old.switchExternalAck(t_.edit1, t_.edit2, down));
        t_.scheme = setExternalAck(t_.scheme, down);
    }

    void deviceNumber() {
        // Indices 0..30, i.e. devices 1..31.
        const int index = static_cast<int>(below(31));
        what = "device " + std::to_string(index + 1);
        t_.old.selectDeviceNumbers(index);
        t_.scheme = setDeviceIndex(t_.scheme, index);
    }

    void block() {
        TProgDunClass::BlockForm form;
        // Both answers are taken from the selection before it is updated; the new selection is
        // kept even on a refusal, as the window keeps it.
        const BlockChoice choice = chooseBlock(t_.scheme, sel_);
        const bool oldRefused = t_.old.beginBlock(form);
        sel_ = choice.selection;
        if (refused(oldRefused, choice.dialog)) return;
        const int b = std::get<BlockDialog>(choice.dialog).block;
        // Deleting now and then, so that blocks come free for other blocks' inputs.
        form.blockType = below(4) == 0 ? BlockType::None : static_cast<BlockType>(1 + below(5));
        // The model reads the number fields through EntryField pointers, while the value gets the
        // same entries already parsed; mode 1 means direct and source 1 means from a block.
        std::array<FakeEntryField, kBlockInputCount> fields;
        std::array<EntryField*, kBlockInputCount> fieldPointers{};
        std::array<BlockInputEntry, kBlockInputCount> entries{};
        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
            form.inputs[k].mode = static_cast<int>(below(2));
            form.inputs[k].source = static_cast<int>(below(2));
            fields[k].setText(pick(kBlockNumberTexts));
            fieldPointers[k] = &fields[k];
            entries[k] = {form.inputs[k].mode == 1, form.inputs[k].source == 1,
                          fieldNumber(fields[k].text())};
        }
        what = "block " + std::to_string(b + 1);
        for (std::size_t k = 0; k < kBlockInputCount; ++k)
            what += " " + std::to_string(form.inputs[k].source) + ":" + fields[k].text();
        t_.old.applyBlock(form, fieldPointers);
        applied(setBlock(t_.scheme, b, form.blockType, entries));
        // Deleting a block clears the block selection on the value side; the model must have done
        // the same itself.
        if (form.blockType == BlockType::None) sel_.block = -1;
        EXPECT_EQ(sel_.block, t_.old.selectedBlock) << what;
    }

    void applied(const Edit& edit) {
        // Warnings must match the model's boxes in number, text and order before the new scheme is
        // taken.
        EXPECT_EQ(t_.takeBoxes(), textsOf(edit.warnings)) << what;
        t_.scheme = edit.scheme;
    }

    std::size_t below(std::size_t n) { return rng_() % n; }
    const std::string& pick(const std::vector<std::string>& texts) {
        return texts[below(texts.size())];
    }

    Twins& t_;
    std::mt19937& rng_;
    Selection& sel_;
};

TEST(SchemeEditingAgainstModel, RandomEditSequencesLeaveWhatTheModelLeaves) {
    // A fixed seed, so the sequence of images, selections and edits is repeatable.
    std::mt19937 rng(0x0D07E017);
    constexpr int kSteps = 300;
    // Each variant of the table gets its own random image and 300 random steps.
    for (const VariantEntry& variant : variantTable()) {
        const VariantCode code{variant.codePart1, variant.codePart2};
        Twins t(code, randomImage(rng));
        t.expectSame();
        Selection sel;
        EditStep step(t, rng, sel);
        for (int n = 0; n < kSteps; ++n) {
            // The grid's clicks: a slot, a block, now and then both or neither.
            sel.slot = rng() % 5 == 0 ? -1 : static_cast<int>(rng() % kSlotCount);
            sel.block = rng() % 3 == 0 ? static_cast<int>(rng() % kBlockCount) : -1;
            if (rng() % 4 != 0 && sel.block != -1) sel.slot = -1;
            t.select(sel);
            // Cleared so the trace names only this step.
            step.what.clear();
            step.run();
            // The trace is opened after the step so that it covers the comparison below; failures
            // inside the step carry what in their own messages.
            SCOPED_TRACE(testing::Message()
                         << code.part1 << "/" << code.part2 << " step " << n << ": " << step.what);
            t.expectSame();
            // Ends the whole test at the first divergence, since later steps would build on
            // schemes that already differ.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace dun7
