#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "dialog_fields.h"
#include "grid/grid_projection.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/scheme_editing.h"
#include "model/scheme_image.h"
#include "model/scheme_repair.h"
#include "schemefile/scheme_load.h"
#include "scripted_ui.h"

namespace dun7 {
namespace {

using test::at;
using test::FakeEntryField;
using test::fieldNumber;
using test::ScriptedUi;

const std::vector<std::string> kLabels = {"", "Насос №1", "Задвижка 12 открыта", "0123456789",
                                          "  ab  "};

// Where the model's drawing, changed step by step, keeps on a hidden element what its last
// drawing left, while the projection draws it as the design has it. Nobody sees a hidden
// element, so these are no faults of either; each exclusion names the array and the fields.
struct HiddenLeftover {
    GridArray array;
    bool caption, background, picture, width, top, height, host;
};
constexpr HiddenLeftover kHiddenLeftovers[] = {
    // A signalling cell hidden by a refused entry or by its cell going to another row keeps its
    // type word; its number text keeps the colour and shows "0".
    {GridArray::SignalCells, true, false, false, false, false, false, false},
    {GridArray::CellNumberTexts, true, true, false, false, false, false, false},
    // A deleted block keeps its inputs' words and numbers; an input cut off from a deleted
    // block shows "00"; a deleted block's symbol picture goes while the design has one.
    {GridArray::SourceTexts, true, false, false, false, false, false, false},
    {GridArray::SourceNumberTexts, true, false, false, false, false, false, false},
    {GridArray::BlockSymbols, false, false, true, false, false, false, false},
    // A row line that loses its end keeps its last length.
    {GridArray::RowLines, false, false, false, true, false, false, false},
    // Bus bars and the block panel keep the extent they last had.
    {GridArray::InputBusBars, false, false, false, false, true, true, false},
    {GridArray::OutputBusBars, false, false, false, false, true, true, false},
    {GridArray::Panels, false, false, false, false, false, true, false},
    // The acknowledgement label, hidden when the button is released, stays on the last row.
    {GridArray::Headings, false, false, false, false, true, false, true},
    // The output label editor, closed, keeps its place and its last text.
    {GridArray::Controls, true, false, false, false, true, false, false},
};

// Every field of every element; with `leftovers`, the fields above are not compared on an
// element hidden in both grids. Returns one line per difference.
std::string differences(const GridState& drawn, const GridState& projected, bool leftovers,
                        int ackSlotDownLeftover = -1) {
    std::vector<const GridElement*> others;
    forEachElement(projected, [&](GridArray, int, const GridElement& e) { others.push_back(&e); });
    std::ostringstream out;
    std::size_t n = 0;
    int reported = 0;
    forEachElement(drawn, [&](GridArray array, int index, const GridElement& a) {
        const GridElement& b = *others[n++];
        const HiddenLeftover* skip = nullptr;
        // A text inside a signalling cell is hidden with its cell.
        const bool hiddenCell = array == GridArray::CellNumberTexts &&
                                !drawn.signalCells[at(index)].visible &&
                                !projected.signalCells[at(index)].visible;
        if (leftovers && ((!a.visible && !b.visible) || hiddenCell)) {
            for (const HiddenLeftover& h : kHiddenLeftovers)
                if (h.array == array) skip = &h;
        }
        const auto field = [&](const std::string& what, bool same, bool skipped) {
            if (same || skipped || reported >= 12) return;
            ++reported;
            out << a.name << "." << what << " differs\n";
        };
        field("visible", a.visible == b.visible, false);
        field("enabled", a.enabled == b.enabled, false);
        field("down", a.down == b.down,
              array == GridArray::ContactButtons && index == ackSlotDownLeftover);
        field("caption '" + a.caption + "' / '" + b.caption + "'", a.caption == b.caption,
              skip && skip->caption);
        field("hint", a.hint == b.hint, false);
        field("textColour", a.textColour == b.textColour, false);
        field("background", a.background == b.background, skip && skip->background);
        field("picture", a.picture == b.picture, skip && skip->picture);
        field("host", a.host == b.host, skip && skip->host);
        field("left", a.left == b.left, skip && skip->top);
        field("top", a.top == b.top, skip && skip->top);
        // A block output's line ends at its signalling cell when the blocks are drawn, at
        // its delay cell when another command refits every row: both are on that row.
        const bool eitherEnd = leftovers && array == GridArray::RowLines &&
                               index >= kFirstBlockRow && drawn.signalCells[at(index)].visible &&
                               drawn.delayCells[at(index)].visible &&
                               !drawn.outputCells[at(index)].visible;
        field("width", a.width == b.width, (skip && skip->width) || eitherEnd);
        field("height", a.height == b.height, skip && skip->height);
        field("tag", a.tag == b.tag, false);
        field("kind/bold/align", a.kind == b.kind && a.bold == b.bold && a.align == b.align, false);
    });
    return out.str();
}

// A scheme the load leaves as it is, with arbitrary bits where nothing is checked.
Scheme soundScheme(VariantCode code, std::mt19937& rng) {
    const auto below = [&rng](unsigned n) { return static_cast<int>(rng() % n); };
    const auto byte = [&rng] { return static_cast<std::uint8_t>(rng() & 0xFF); };
    Scheme s = std::get<Scheme>(createConfiguration(code));
    const VariantDimensions d = s.dimensions();
    const auto record = [&]() {
        SignalRecord r;
        if (below(4) == 0) return r;
        r.setSignalType(signalTypeFromCode(below(4)));
        if (r.signalType() != SignalType::None) r.setCellNumber(below(d.cellCount) + 1);
        r.setNormallyOpen(below(2) == 0);
        r.relayMask1 = d.relay1Outputs != 0 && below(2) == 0 ? byte() : 0;
        r.relayMask2 = d.relay2Outputs != 0 && below(2) == 0 ? byte() : 0;
        r.delayByte = below(2) == 0 ? byte() : 0;
        return r;
    };
    for (int i = 0; i < d.inputCount; ++i) {
        s.inputs[at(i)] = record();
        s.processing[at(i)] = below(3) != 0;
        s.inputLabels[at(i)] = labelText(kLabels[at(below(5))]);
    }
    for (BlockRecord& b : s.blocks) {
        if (below(3) == 0) continue;
        b.blockType = static_cast<std::uint8_t>(below(5) + 1);
        for (BlockInput& input : b.blockInputs) input.sourceByte = below(3) == 0 ? 0 : byte();
        b.blockOutput = record();
    }
    for (std::string& label : s.outputLabels) label = labelText(kLabels[at(below(5))]);
    s.deviceIndex = below(31);
    s.externalAck = below(3) == 0;
    return s;
}

// The model with the window's grid, loaded from the scheme's file contents as opening it does.
struct Drawn {
    ScriptedUi ui;
    FakeEntryField edit1;
    FakeEntryField edit2;
    GridState grid = makeDesignGrid();
    TProgDunClass old;

    explicit Drawn(const Scheme& s) {
        edit1.setText(std::to_string(s.code.part1));
        edit2.setText(std::to_string(s.code.part2));
        old.ui = &ui;
        old.attachView(&grid);
        SchemeFileContents contents;
        contents.codePart1 = s.code.part1;
        contents.codePart2 = s.code.part2;
        contents.image = imageOf(s);
        contents.deviceByte = contents.image[kDeviceByteOffset];
        contents.labels.inputs.assign(s.inputLabels.begin(),
                                      s.inputLabels.begin() + s.inputCount());
        for (std::size_t k = 0; k < contents.labels.outputs.size(); ++k)
            contents.labels.outputs[k] = s.outputLabels[k];
        loadSchemeContents(old, contents);
        applySchemeLabels(old, contents);
    }

    Selection selection() const {
        return {old.selectedSlot, old.selectedBlock, old.selectedOutputLabel};
    }
};

TEST(GridProjection, LoadedSchemesOfEveryVariantDrawAsTheModelDrawsThem) {
    std::mt19937 rng(0x6A1D);
    for (const VariantEntry& variant : variantTable()) {
        const VariantCode code{variant.codePart1, variant.codePart2};
        for (int n = 0; n < 40; ++n) {
            const Scheme s = soundScheme(code, rng);
            ASSERT_EQ(repairScheme(s).scheme, s);
            Drawn drawn(s);
            ASSERT_TRUE(drawn.old.repairNotes.empty());
            EXPECT_EQ(differences(drawn.grid, project(s, Selection{}), false), "")
                << code.part1 << "/" << code.part2 << " scheme " << n;
            if (HasFailure()) return;
        }
    }
}

// Random clicks and commands on the model with its grid and on the scheme value; after every
// step the model's grid is the projection of the scheme and the model's selection.
TEST(GridProjection, EditSequencesDrawAsTheModelDrawsThem) {
    using Kind = TProgDunClass::GridClickKind;
    std::mt19937 rng(0x6E1D);
    const auto below = [&rng](unsigned n) { return static_cast<int>(rng() % n); };
    const std::vector<std::string> cells = {"", "0", "1", "7", "12", "24", "25", "x"};
    const std::vector<std::string> numbers = {"0", "1", "2", "3", "8", "12", "24", "x"};
    for (const VariantEntry& variant : variantTable()) {
        const VariantCode code{variant.codePart1, variant.codePart2};
        Scheme s = soundScheme(code, rng);
        Drawn d(s);
        TProgDunClass& m = d.old;
        int ackLeftover = -1;
        for (int n = 0; n < 200; ++n) {
            std::string what;
            const int row = below(kGridRowCount);
            switch (below(9)) {
                case 0:
                    what = "click input " + std::to_string(row % kSlotCount);
                    (void)m.clickGrid(Kind::InputNumber, row % kSlotCount);
                    break;
                case 1:
                    what = "click block number " + std::to_string(row % 8);
                    (void)m.clickGrid(Kind::BlockNumber, row % 8);
                    break;
                case 2: {
                    what = "signalling on row " + std::to_string(row);
                    (void)m.clickGrid(Kind::SignalCell, row);
                    TProgDunClass::SignalForm form;
                    const auto answer = signallingRow(s, d.selection());
                    if (m.beginSignalling(form)) break;
                    form.signalType = signalTypeFromCode(below(4));
                    form.cell = cells[at(below(8))];
                    m.applySignalling(form);
                    s = setSignalling(s, std::get<int>(answer), form.signalType,
                                      fieldNumber(form.cell))
                            .scheme;
                    break;
                }
                case 3: {
                    what = "delay and outputs on row " + std::to_string(row);
                    (void)m.clickGrid(Kind::DelayCell, row);
                    TProgDunClass::DelayForm form;
                    const auto answer = delayRow(s, d.selection());
                    if (m.beginDelay(form)) break;
                    form.step = below(2) ? "1" : "10";
                    form.setpoint = cells[at(below(8))];
                    m.applyDelay(form);
                    s = setDelay(s, std::get<int>(answer), fieldNumber(form.step),
                                 fieldNumber(form.setpoint))
                            .scheme;
                    TProgDunClass::OutputsForm outputs;
                    if (m.beginOutputs(outputs)) break;
                    outputs.mask1 = below(2) ? 0 : static_cast<std::uint8_t>(rng());
                    outputs.mask2 = below(2) ? 0 : static_cast<std::uint8_t>(rng());
                    outputs.blocking = below(2) == 0;
                    m.applyOutputs(outputs);
                    s = setOutputs(s, std::get<int>(answer), outputs.mask1, outputs.mask2,
                                   outputs.blocking);
                    break;
                }
                case 4: {
                    what = "label";
                    TProgDunClass::LabelForm form;
                    const auto answer = labelInput(s, d.selection());
                    if (m.beginLabel(form)) break;
                    form.label = kLabels[at(below(5))];
                    form.processing = below(2) == 0;
                    m.applyLabel(form);
                    s = setInputLabel(s, std::get<int>(answer), form.label, form.processing);
                    break;
                }
                case 5: {
                    const int k = below(16);
                    what = "output label " + std::to_string(k);
                    (void)m.clickGrid(Kind::OutputNumber, k);
                    const std::string text = kLabels[at(below(5))];
                    (void)m.commitOutputLabel(text);
                    s = setOutputLabel(s, m.selectedOutputLabel, text);
                    if (below(2) == 0) (void)m.clickGrid(Kind::OutputNumber, k);
                    break;
                }
                case 6: {
                    // Only a button the window shows enabled can be pressed.
                    const int slot = row % kSlotCount;
                    GridElement& contact = d.grid.contactButtons[at(slot)];
                    if (contact.visible && contact.enabled) {
                        what = "contact " + std::to_string(slot);
                        contact.down = !contact.down;
                        m.setContactNormallyOpen(slot, contact.down);
                        s = setNormallyOpen(s, slot, contact.down);
                        if (slot == ackLeftover) ackLeftover = -1;
                    }
                    break;
                }
                case 7:
                    if (d.grid.control(StripControl::PVnKvit).enabled) {
                        const bool down = below(2) == 0;
                        what = down ? "ack on" : "ack off";
                        ASSERT_FALSE(m.switchExternalAck(d.edit1, d.edit2, down));
                        s = setExternalAck(s, down);
                        // Released, the button leaves the last input's contact drawn up,
                        // whatever its record says.
                        if (!down) ackLeftover = s.slotOfInput(s.inputCount() - 1);
                    } else {
                        what = "device";
                        m.selectDeviceNumbers(row % 31);
                        s = setDeviceIndex(s, row % 31);
                    }
                    break;
                default: {
                    what = "block";
                    TProgDunClass::BlockForm form;
                    const BlockChoice choice = chooseBlock(s, d.selection());
                    if (m.beginBlock(form)) break;
                    const int b = std::get<BlockDialog>(choice.dialog).block;
                    form.blockType =
                        below(4) == 0 ? BlockType::None : static_cast<BlockType>(1 + below(5));
                    std::array<FakeEntryField, kBlockInputCount> fields;
                    std::array<EntryField*, kBlockInputCount> pointers{};
                    std::array<BlockInputEntry, kBlockInputCount> entries{};
                    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
                        form.inputs[k].mode = below(2);
                        form.inputs[k].source = below(2);
                        fields[k].setText(numbers[at(below(8))]);
                        pointers[k] = &fields[k];
                        entries[k] = {form.inputs[k].mode == 1, form.inputs[k].source == 1,
                                      fieldNumber(fields[k].text())};
                    }
                    m.applyBlock(form, pointers);
                    s = setBlock(s, b, form.blockType, entries).scheme;
                    break;
                }
            }
            d.ui.boxes.clear();
            EXPECT_EQ(differences(d.grid, project(s, d.selection()), true, ackLeftover), "")
                << code.part1 << "/" << code.part2 << " step " << n << ": " << what;
            if (HasFailure()) return;
        }
    }
}

TEST(GridProjection, NoVariantGivesTheDesignGrid) {
    Scheme s;
    s.code = {5, 5};
    EXPECT_EQ(differences(makeDesignGrid(), project(s, Selection{}), false), "");
}

}  // namespace
}  // namespace dun7
