// The editor's selection: which input slot, function block or output label the next command
// works on, and its highlight on the grid's number panels.
#include <string>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {

namespace {

using Kind = TProgDunClass::GridClickKind;
using Command = TProgDunClass::GridCommand;
using Editor = TProgDunClass::LabelEditorChange;

// Half-open range check; the -1 that stands for no selection is out of range, so each paint lambda
// below does nothing while its selection is empty.
bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

// Aqua marks the selected number panel and button face clears the mark; no other colour is used
// here.
void paint(GridElement& panel, bool selected) {
    panel.background = selected ? colour::kAqua : colour::kButtonFace;
}

// Keeps the first `limit` characters of a UTF-8 text.
std::string firstChars(const std::string& utf8, int limit) {
    // Counts characters by their lead bytes, meaning bytes whose top two bits are not 10. On
    // reaching lead byte number limit+1 it cuts just before it: with limit 2 and "абв" (two bytes
    // each), the lead byte at offset 4 finds seen == 2, giving "аб". A text of limit characters or
    // fewer is returned whole, and limit 0 gives "".
    int seen = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
        if (starts && seen++ == limit) return utf8.substr(0, at);
    }
    return utf8;
}

}  // namespace

// The three lambdas read the selection fields when they are called. Each step therefore unpaints
// before changing a field and repaints after, so the highlight always follows the field.
TProgDunClass::GridClickAnswer TProgDunClass::clickGrid(GridClickKind kind, int index) {
    const auto paintSlot = [this](bool selected) {
        if (view && inRange(selectedSlot, design::kSlotCount)) {
            paint(view->numberPanels[selectedSlot], selected);
        }
    };
    const auto paintBlock = [this](bool selected) {
        if (view && inRange(selectedBlock, design::kBlockCount)) {
            paint(view->blockNumberPanels[selectedBlock], selected);
        }
    };
    const auto paintOutputLabel = [this](bool selected) {
        if (view && inRange(selectedOutputLabel, design::kOutputCount)) {
            paint(view->outputNumberPanels[selectedOutputLabel], selected);
        }
    };

    // A second click on the selected output number deselects it, hides the label editor and asks
    // for it to be closed. A click on another output number only unpaints the old one and falls
    // through to select the new one.
    if (selectedOutputLabel != -1 && kind == Kind::OutputNumber) {
        paintOutputLabel(false);
        if (index == selectedOutputLabel) {
            selectedOutputLabel = -1;
            if (view) view->control(StripControl::EditText).visible = false;
            return {Command::None, Editor::Close};
        }
    }

    switch (kind) {
        case Kind::OutputNumber: {
            // An index past the outputs returns a default answer and leaves the selection
            // unchanged.
            if (!inRange(index, design::kOutputCount)) return {};
            selectedOutputLabel = index;
            paintOutputLabel(true);
            if (view) {
                const GridElement& label = view->outputLabelPanels[index];
                // The label panel's top is relative to the panel that holds it, so the editor's
                // top adds that container's top. The editor takes the label's current caption as
                // its starting text.
                const GridElement& container = view->panel(design::panelOfOutput(index));
                GridElement& editor = view->control(StripControl::EditText);
                editor.left = label.left + design::kLabelEditorInset;
                editor.top = label.top + container.top + design::kLabelEditorInset;
                editor.caption = label.caption;
                editor.visible = true;
            }
            return {Command::None, Editor::Open};
        }
        case Kind::BlockBody:
            if (!inRange(index, design::kBlockCount)) return {};
            // A click on a block body always selects that block and never toggles it, unlike a
            // click on the block number. It also drops any slot selection, so the ProgramBlock
            // command has a single object.
            if (selectedBlock != index) paintBlock(false);
            paintSlot(false);
            selectedSlot = -1;
            selectedBlock = index;
            paintBlock(true);
            return {Command::ProgramBlock, Editor::None};
        case Kind::BlockNumber:
            if (!inRange(index, design::kBlockCount)) return {};
            paintBlock(false);
            paintSlot(false);
            selectedSlot = -1;
            // Clicking the selected block's number again deselects it, and the repaint that
            // follows then does nothing because -1 is out of range.
            selectedBlock = selectedBlock == index ? -1 : index;
            paintBlock(true);
            return {};
        case Kind::InputNumber:
            if (!inRange(index, design::kSlotCount)) return {};
            paintSlot(false);
            paintBlock(false);
            // Both go, also on a toggle off: a block left selected but no longer highlighted
            // would be the silent object of the next command.
            selectedBlock = -1;
            selectedSlot = selectedSlot == index ? -1 : index;
            paintSlot(true);
            return {};
        case Kind::SignalCell:
        case Kind::DelayCell:
        case Kind::OutputCell:
            // Cells are indexed by grid row: rows below kFirstBlockRow are input slots and the
            // rest are blocks, so row kFirstBlockRow + 2 selects block 2. Exactly one of the two
            // fields ends up set, and the paint call for the other is a no-op.
            if (!inRange(index, design::kRowCount)) return {};
            paintSlot(false);
            paintBlock(false);
            if (index < design::kFirstBlockRow) {
                selectedSlot = index;
                selectedBlock = -1;
            } else {
                selectedSlot = -1;
                selectedBlock = index - design::kFirstBlockRow;
            }
            paintSlot(true);
            paintBlock(true);
            // All three cell kinds select the same way; only the command returned depends on the
            // kind of cell clicked.
            if (kind == Kind::SignalCell) return {Command::Signalling, Editor::None};
            if (kind == Kind::DelayCell) return {Command::Delay, Editor::None};
            return {Command::Outputs, Editor::None};
        case Kind::Other:
            break;
    }
    return {};
}

void TProgDunClass::setContactNormallyOpen(int slot, bool down) {
    modified = 1;
    // The normally-open bit is passed as the bit itself when pressed and as 0 otherwise.
    setNormallyOpen(slot, down ? SignalRecord::kNormallyOpenBit : 0);
}

bool TProgDunClass::switchExternalAck(EntryField& edit1, EntryField& edit2, bool down) {
    modified = 1;
    // When readVariantCode reports true, the switch is not applied and true is returned. The
    // button is then put back to externalAck_.
    if (readVariantCode(&edit1, &edit2)) {
        // The button goes back to the state nothing has changed from.
        if (view) view->control(StripControl::PVnKvit).down = externalAck_;
        return true;
    }
    // Otherwise the one-argument overload applies the new state and false is returned.
    switchExternalAck(down);
    return false;
}

void TProgDunClass::switchExternalAck(bool down) {
    modified = 1;
    // The button state is set first, then the device byte is written from deviceIndex, then the
    // acknowledgement flag is set.
    if (view) view->control(StripControl::PVnKvit).down = down;
    setDeviceByte(static_cast<std::uint8_t>(deviceIndex));
    setExternalAck(down);
}

std::string TProgDunClass::commitOutputLabel(std::string text) {
    // An empty text becomes kLabelMaxChars blanks, and any other text is cut to that many
    // characters, not bytes. The editor caption is updated even when no output label is selected.
    text = text.empty() ? std::string(design::kLabelMaxChars, ' ')
                        : firstChars(text, design::kLabelMaxChars);
    if (view) view->control(StripControl::EditText).caption = text;
    if (inRange(selectedOutputLabel, design::kOutputCount)) {
        // A typed label is an edit like any other: without the mark, exit would not offer to
        // save it and it would be lost.
        if (outputLabel(selectedOutputLabel) != text) modified = 1;
        setOutputLabel(selectedOutputLabel, text);
    }
    // Returns the label as stored, which may differ from what was typed.
    return text;
}

}  // namespace dun7
