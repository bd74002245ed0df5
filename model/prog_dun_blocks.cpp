// The function-block command: creates, changes or deletes one of the eight logic blocks whose
// outputs are scheme rows of their own.
#include <optional>
#include <string>

#include "model/block_type.h"
#include "model/grid_state.h"
#include "model/numeric_entry.h"
#include "model/prog_dun_class.h"
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kCreating = "создание";
constexpr const char* kCorrecting = "коррекция";
constexpr const char* kResetText = "00";

// The block body sits this far below the top of the view when the grid scrolls to a block.
constexpr int kScrollMargin = 2;

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

bool TProgDunClass::beginBlock(BlockForm& form) {
    const auto warn = [this](Refusal refusal) { showWarning(refusalText(refusal)); };
    const auto paintBlock = [this](int block, Rgb colour) {
        if (view && inRange(block, design::kBlockCount)) {
            view->blockNumberPanels[block].background = colour;
        }
    };

    modified = 1;
    if (relayCode() == 0) {
        warn(Refusal::NoRelayModule);
        return true;
    }
    if (selectedSlot != -1) {
        if (view && inRange(selectedSlot, design::kSlotCount)) {
            view->numberPanels[selectedSlot].background = colour::kButtonFace;
        }
        selectedSlot = -1;
    }

    if (!inRange(selectedBlock, design::kBlockCount)) selectedBlock = -1;
    // A selected block is corrected, even a free one; but a free one is created where it is,
    // and the count must include it, or deleting it later would count one block too few.
    const bool selectedIsFree = selectedBlock != -1 && blockRecords[selectedBlock].isFree();
    bool creating = true;
    bool correcting = false;
    if (blockCount == 0) {
        if (selectedBlock != 0) paintBlock(selectedBlock, colour::kButtonFace);
        selectedBlock = 0;
    } else if (selectedBlock == -1) {
        int free = -1;
        if (blockCount < design::kBlockCount) {
            for (int b = 0; b < design::kBlockCount && free < 0; ++b)
                if (blockRecords[b].isFree()) free = b;
        }
        // A count short of the blocks really programmed must not lead past the last block.
        if (free < 0) {
            warn(Refusal::NoFreeBlock);
            return true;
        }
        selectedBlock = free;
    } else {
        creating = selectedIsFree;
        correcting = true;
    }
    if (creating) ++blockCount;
    paintBlock(selectedBlock, colour::kAqua);

    const BlockRecord& record = blockRecords[selectedBlock];
    form.block = selectedBlock;
    form.number =
        view ? view->blockNumberPanels[selectedBlock].caption : std::to_string(selectedBlock + 1);
    form.modeWord = correcting ? kCorrecting : kCreating;
    // The dialog goes by the low three bits; a code it has no item for offers no type.
    form.blockType = blockTypeFromCode(record.blockType & 0x07).value_or(BlockType::None);
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        const BlockInput source = record.blockInputs[k];
        BlockFormInput& input = form.inputs[k];
        input.mode = source.direct() ? 1 : 0;
        input.source = source.fromBlock() ? 1 : 0;
        input.number = std::to_string(source.number());
        input.enabled = true;
    }
    if (form.blockType == BlockType::Hysteresis) {
        for (std::size_t k = 2; k < kBlockInputCount; ++k) {
            form.inputs[k].number = "0";
            form.inputs[k].enabled = false;
        }
    }
    return false;
}

void TProgDunClass::applyBlock(const BlockForm& form,
                               const std::array<EntryField*, kBlockInputCount>& numberFields) {
    const int b = form.block;
    if (!inRange(b, design::kBlockCount)) return;
    const int ownNumber = b + 1;
    // With external acknowledgement on, the last input belongs to the acknowledgement button.
    const bool externalAck = (workingDeviceByte() & kExternalAckBit) != 0;
    const int lastInput = externalAck ? inputCount() - 1 : inputCount();

    std::array<int, kBlockInputCount> numbers{};
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        EntryField* field = numberFields[k];
        if (!field) continue;
        const std::optional<int> n = decimalValue(field->text(), 2);
        if (form.inputs[k].source > 0) {
            // A block takes only the outputs of lower-numbered blocks.
            if (!n || *n > ownNumber - 1) {
                showInputError(*field);
                continue;
            }
            if (*n != 0 && blockRecords[*n - 1].isFree()) {
                showInputError(*field);
                showWarning(refusalText(Refusal::BlockInputNotProgrammed));
                field->setText(kResetText);
                continue;
            }
        } else if (!n || *n > lastInput) {
            showInputError(*field);
            continue;
        }
        numbers[k] = *n;
    }

    BlockRecord& record = blockRecords[b];
    if (form.blockType != BlockType::None) {
        record.setType(form.blockType);
        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
            BlockInput& source = record.blockInputs[k];
            source.sourceByte = 0;
            source.setDirect(form.inputs[k].mode > 0);
            source.setFromBlock(form.inputs[k].source > 0);
            source.setNumber(numbers[k]);
        }
        showBlock(b);
    } else {
        const int row = design::kFirstBlockRow + b;
        if (view) {
            GridState& g = *view;
            g.blockSymbols[b].picture = GridPicture::None;
            g.blockBodies[b].visible = false;
            g.blockOutputCircles[b].visible = false;
            for (int k = 0; k < design::kInputsPerBlock; ++k) {
                const int input = design::kInputsPerBlock * b + k;
                g.inputCircles[input].visible = false;
                g.sourceTexts[input].visible = false;
                g.sourceNumberTexts[input].visible = false;
                g.inputLines[input].visible = false;
            }
            g.rowLines[row].visible = false;
        }
        clearRowCells(row);

        // Every block taking this block's output is cut off from it: the higher-numbered ones
        // the editor allows, and any other that a loaded scheme brought along, since a source
        // naming a free block would reach the device.
        for (int other = 0; other < design::kBlockCount; ++other) {
            if (other == b) continue;
            for (int k = 0; k < design::kInputsPerBlock; ++k) {
                BlockInput& source = blockRecords[other].blockInputs[k];
                if (!source.fromBlock() || source.number() != ownNumber) continue;
                source.sourceByte = BlockInput::kFromBlockBit;
                if (!view) continue;
                const int input = design::kInputsPerBlock * other + k;
                GridState& g = *view;
                g.sourceTexts[input].caption.clear();
                g.sourceNumberTexts[input].caption = kResetText;
                g.inputCircles[input].visible = false;
                g.sourceTexts[input].visible = false;
                g.sourceNumberTexts[input].visible = false;
                g.inputLines[input].visible = false;
            }
        }

        record = BlockRecord{};
        showOutputUse();
        if (view) view->blockNumberPanels[b].background = colour::kButtonFace;
        selectedBlock = -1;
        if (blockCount > 0) --blockCount;
    }
    showBlockInputUse();
}

int TProgDunClass::blockScrollTop() const {
    if (!view || !inRange(selectedBlock, design::kBlockCount)) return -1;
    const GridElement& fb = view->panel(GridPanel::PanFB);
    if (!fb.visible) return -1;
    return fb.top + view->blockBodies[selectedBlock].top - kScrollMargin;
}

}  // namespace dun7
