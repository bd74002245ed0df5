/*
 * Draws and clears the scheme grid held in the attached GridState, using the class's records and
 * the variant's dimensions. clearScheme resets the selection, records, flags and labels, and then
 * hides the grid elements. layoutRows then numbers the rows and outputs and sizes and places the
 * panels for the variant. showSignal, showDelay and showOutputs fill one row's cells and
 * clearRowCells resets them. setInputProcessing and setExternalAck change the processing flags,
 * the device byte and the rows they affect. Grid work is skipped when no view is attached, while
 * the record and flag changes still happen.
 */
#include <string>
#include <string_view>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"

namespace dun7 {
namespace {

// A blank label kept at the full label width.
const std::string kTenBlanks(design::kLabelMaxChars, ' ');

// By signal type.
constexpr std::string_view kSignalCaptions[] = {"", "пред.", "авар.", "инд."};
// Both tables are indexed by signalTypeCode, so entry i of the captions and entry i of the colours
// belong to the same type.
constexpr Rgb kSignalColours[] = {colour::kWhite, colour::kYellow, colour::kRed, colour::kLime};

void showNumbered(GridElement& number, GridElement& label, int shownNumber) {
    number.caption = std::to_string(shownNumber);
    number.visible = true;
    label.caption = kTenBlanks;
    label.visible = true;
}

void showDisabledContact(GridElement& contact) {
    contact.visible = true;
    contact.enabled = false;
}

// The output cell's markers and lists hidden and empty, with the bare hints.
void resetOutputTexts(GridState& g, int row) {
    // The hints go back to the bare module hints, because listOutputs appends to them and would
    // otherwise pile onto earlier lists.
    for (GridElement* e : {&g.module1Markers[row], &g.module1Lists[row]}) {
        e->visible = false;
        e->hint = design::kModule1Hint;
    }
    for (GridElement* e : {&g.module2Markers[row], &g.module2Lists[row]}) {
        e->visible = false;
        e->hint = design::kModule2Hint;
    }
    g.module1Lists[row].caption.clear();
    g.module2Lists[row].caption.clear();
    g.blockingMarkers[row].visible = false;
}

// Appends "k+1," to the list and to both hints for every output of the module the mask switches.
void listOutputs(GridElement& marker, GridElement& list, std::uint8_t mask, int outputCount) {
    // The loop stops at the variant's output count or the module width, whichever is smaller. Mask
    // 0b101 with 3 outputs gives "1,3,", trailing comma included.
    for (int k = 0; k < outputCount && k < design::kOutputsPerModule; ++k) {
        if ((mask >> k & 1) == 0) continue;
        const std::string entry = std::to_string(k + 1) + ",";
        list.caption += entry;
        list.hint += entry;
        marker.hint += entry;
    }
    marker.visible = true;
    list.visible = true;
}

}  // namespace

void TProgDunClass::attachView(GridState* grid) {
    view = grid;
    if (!grid) return;
    // These keep PanDv's and PanFB's tops as the grid has them at attach time; layoutRows may
    // overwrite both for the variant.
    panDvDesignTop = grid->panel(GridPanel::PanDv).top;
    panFbDesignTop = grid->panel(GridPanel::PanFB).top;
}

void TProgDunClass::clearScheme() {
    selectedSlot = -1;
    selectedOutputLabel = -1;
    selectedBlock = -1;
    blockCount = 0;
    processingMask.fill(0);
    processingFlags.fill(0);
    slotRecords.fill(SignalRecord{});
    // All flags are zero here, so rebuilding leaves the mask all zero.
    rebuildProcessingMask();
    blockRecords.fill(BlockRecord{});
    for (std::string& label : inputLabels_) label = kTenBlanks;
    for (std::string& label : outputLabels_) label = kTenBlanks;
    if (!view) return;
    GridState& g = *view;

    for (int s = 0; s < design::kSlotCount; ++s) {
        GridElement& contact = g.contactButtons[s];
        contact.visible = false;
        contact.down = false;
        contact.enabled = false;
        GridElement& number = g.numberPanels[s];
        number.tag = 0;
        number.visible = false;
        number.background = colour::kButtonFace;
        g.labelPanels[s].visible = false;
        g.labelPanels[s].caption = kTenBlanks;
        g.tapLines[s].visible = false;
        g.tapDots[s].visible = false;
    }

    const int outputBusLeft = g.outputBus(GridPanel::PanMvdi1).left;
    for (int r = 0; r < design::kRowCount; ++r) {
        clearRowCells(r);
        g.signalCells[r].tag = 0;
        GridElement& line = g.rowLines[r];
        line.visible = false;
        // Each row line is stretched back to reach the first module panel's output bus, the
        // longest end a row line can have.
        line.width = outputBusLeft - line.left + 1;
    }

    for (int k = 0; k < design::kOutputCount; ++k) {
        g.outputNumberPanels[k].visible = false;
        g.outputNumberPanels[k].background = colour::kButtonFace;
        g.outputLabelPanels[k].visible = false;
        g.outputLabelPanels[k].caption = kTenBlanks;
        g.outputStubs[k].visible = false;
        g.outputSymbols[k].visible = false;
    }

    for (GridElement& heading : g.headings) heading.visible = false;

    for (int b = 0; b < design::kBlockCount; ++b) {
        g.blockNumberPanels[b].tag = 0;
        g.blockNumberPanels[b].background = colour::kButtonFace;
        g.blockBodies[b].visible = false;
        g.blockOutputCircles[b].visible = false;
        g.feedbackLines[b].visible = false;
        g.feedbackRisers[b].visible = false;
    }
    for (int i = 0; i < design::kBlockInputCount; ++i) {
        g.sourceTexts[i].visible = false;
        g.sourceNumberTexts[i].visible = false;
        g.inputCircles[i].visible = false;
        g.inputLines[i].visible = false;
    }

    for (const GridPanel p : design::kPanelsTopDown) {
        g.inputBus(p).visible = false;
        g.outputBus(p).visible = false;
    }
}

void TProgDunClass::layoutRows() {
    if (!view) return;
    GridState& g = *view;
    const int cells = cellCount();
    const int relayInputs = relayInputCount();

    // Module slots are numbered from 1 by slot, up to the relay-input slots.
    for (int s = 0; s < cells && s < design::kFirstRelayInputSlot; ++s) {
        showNumbered(g.numberPanels[s], g.labelPanels[s], s + 1);
        showDisabledContact(g.contactButtons[s]);
    }
    for (int k = 0; k < relay1Outputs() && k < design::kOutputsPerModule; ++k)
        showNumbered(g.outputNumberPanels[k], g.outputLabelPanels[k], k + 1);
    // "МР №2" numbers its outputs from 1 again.
    for (int k = 0; k < relay2Outputs() && k < design::kOutputsPerModule; ++k)
        showNumbered(g.outputNumberPanels[design::kOutputsPerModule + k],
                     g.outputLabelPanels[design::kOutputsPerModule + k], k + 1);
    // The relay-module inputs continue the input numbering.
    for (int k = 0; k < relayInputs && design::kFirstRelayInputSlot + k < design::kSlotCount; ++k) {
        const int s = design::kFirstRelayInputSlot + k;
        // The relay-module inputs are numbered after the cells: with 16 cells, the first relay
        // input shows 17.
        showNumbered(g.numberPanels[s], g.labelPanels[s], cells + k + 1);
        showDisabledContact(g.contactButtons[s]);
    }

    GridElement& mvdi1 = g.panel(GridPanel::PanMvdi1);
    GridElement& mvdi2 = g.panel(GridPanel::PanMvdi2);
    GridElement& dv = g.panel(GridPanel::PanDv);
    GridElement& fb = g.panel(GridPanel::PanFB);
    mvdi1.visible = true;
    // The second module panel is shown only when the cells fill two panels.
    if (cells == 2 * design::kSlotsPerModulePanel) mvdi2.visible = true;

    // The relay-input panel moves up into the room the variant leaves free: in place of the
    // second module panel, or right under the last row of a half-filled first one.
    if (cells == design::kSlotsPerModulePanel && relayInputs != 0) dv.top = mvdi2.top;
    if (cells > 0 && cells < design::kSlotsPerModulePanel)
        dv.top = mvdi1.top + g.numberPanels[cells].top;
    // A variant that is none (no cells) keeps the design height rather than reading before
    // the first row.
    if (cells > 0) {
        // With fewer cells than two full panels, the first panel ends at row cells-1 (5 cells end
        // at row 4). With two full panels, it ends at its own last row.
        const int lastRow =
            cells < 2 * design::kSlotsPerModulePanel ? cells - 1 : design::kSlotsPerModulePanel - 1;
        mvdi1.height = g.numberPanels[lastRow].bottom();
    }
    // The block panel goes under the relay-input panel when there is one. Otherwise it goes where
    // the second module panel or the relay-input panel would start.
    if (relayInputs != 0) {
        dv.visible = true;
        dv.height = relayInputs * design::kCellHeight;
        fb.top = dv.top + dv.height;
    } else if (cells == design::kSlotsPerModulePanel) {
        fb.top = mvdi2.top;
    } else if (cells == 2 * design::kSlotsPerModulePanel) {
        fb.top = dv.top;
    }
}

void TProgDunClass::showSignal(int row, SignalType type, int cell) {
    if (!view || !design::isGridRow(row) || type == SignalType::None) return;
    GridState& g = *view;
    // The caption and the colour both follow the signal type. The cell number is shown on that
    // colour.
    g.signalCells[row].caption = kSignalCaptions[signalTypeCode(type)];
    g.cellNumberTexts[row].background = kSignalColours[signalTypeCode(type)];
    g.cellNumberTexts[row].caption = std::to_string(cell);
    g.signalCells[row].visible = true;
}

void TProgDunClass::showDelay(int row, const SignalRecord& record) {
    if (!view || !design::isGridRow(row)) return;
    // The text always gets the seconds, but the cell shows only when the delay units are nonzero.
    view->delayTexts[row].caption = std::to_string(record.delaySeconds());
    view->delayCells[row].visible = record.delayUnits() != 0;
}

void TProgDunClass::showOutputs(int row, std::uint8_t mask1, std::uint8_t mask2, bool blocking) {
    if (!view || !design::isGridRow(row)) return;
    GridState& g = *view;
    resetOutputTexts(g, row);
    // A module's list is filled only when its mask switches something and the variant has outputs
    // on that module.
    if (mask1 != 0 && relay1Outputs() != 0)
        listOutputs(g.module1Markers[row], g.module1Lists[row], mask1, relay1Outputs());
    if (mask2 != 0 && relay2Outputs() != 0)
        listOutputs(g.module2Markers[row], g.module2Lists[row], mask2, relay2Outputs());
    g.blockingMarkers[row].visible = blocking;
    // The output cell shows whenever either mask is nonzero, even when neither list was filled.
    g.outputCells[row].visible = mask1 != 0 || mask2 != 0;
}

void TProgDunClass::clearRowCells(int row) {
    if (!view || !design::isGridRow(row)) return;
    GridState& g = *view;
    g.signalCells[row].visible = false;
    g.signalCells[row].caption = design::kSignalCellCaption;
    g.cellNumberTexts[row].caption = design::kCellNumberCaption;
    g.cellNumberTexts[row].background = colour::kWhite;
    g.delayCells[row].visible = false;
    g.delayTexts[row].caption = design::kDelayTextCaption;
    g.outputCells[row].visible = false;
    resetOutputTexts(g, row);
}

void TProgDunClass::setInputProcessing(bool on) {
    const int s = selectedSlot;
    const int i = inputOfSlot(s);
    if (i < 0) return;  // no input selected, or the slot is empty in this variant
    processingFlags[i] = on ? 1 : 0;
    if (view) {
        GridElement& contact = view->contactButtons[s];
        // When processing is turned on, the contact shows the slot's normally-open state. When it
        // is turned off, the button is only disabled, and its down state is left as it was.
        if (on) contact.down = slotRecords[s].normallyOpen();
        contact.enabled = on;
    }
    rebuildProcessingMask();
}

void TProgDunClass::setExternalAck(bool on) {
    externalAck_ = on;
    const int lastInput = inputCount() - 1;
    const int slot = slotOfInput(lastInput);
    GridElement* ackLabel = view ? &view->heading(Heading::Label13) : nullptr;

    if (!on) {
        // With acknowledgement off, the device byte keeps only the device-index bits.
        setDeviceByte(workingDeviceByte() & kDeviceIndexMask);
        if (slot < 0) return;
        if (ackLabel) ackLabel->visible = false;
        if (view) {
            view->contactButtons[slot].down = false;
            view->contactButtons[slot].enabled = false;
        }
        processingFlags[lastInput] = 0;
        rebuildProcessingMask();
        return;
    }

    // The caller has just written the bare device index, so this only ever sets bit 5; an
    // addition would carry into bit 6 if it were already set.
    setDeviceByte(workingDeviceByte() | kExternalAckBit);
    // Past this point the bit is already set. The grid and records change only when the variant
    // has cells or a relay code, and when the last input has a slot.
    if ((cellCount() == 0 && relayCode() == 0) || slot < 0) return;

    if (ackLabel) {
        ackLabel->host = hostOf(design::panelOfRow(slot));
        ackLabel->top = design::rowTop(slot) + design::kExternalAckLabelOffset;
        ackLabel->visible = true;
    }
    // The acknowledgement input loses its record, its drawn cells and its processing.
    slotRecords[slot] = SignalRecord{};
    clearRowCells(slot);
    fitRowLine(slot);
    if (view) {
        view->contactButtons[slot].enabled = false;
        view->contactButtons[slot].down = false;
    }
    processingFlags[lastInput] = 0;
    rebuildProcessingMask();

    // Every block input fed by the acknowledgement input (the last input, number inputCount) has
    // its source byte cleared and is redrawn.
    const int ackInputNumber = lastInput + 1;
    for (int b = 0; b < design::kBlockCount; ++b) {
        for (int k = 0; k < design::kInputsPerBlock; ++k) {
            BlockInput& source = blockRecords[b].blockInputs[k];
            if (source.fromBlock() || source.number() != ackInputNumber) continue;
            source.sourceByte = 0;
            showBlockInput(design::kInputsPerBlock * b + k);
        }
    }
    // The buses are redrawn last, once every disconnected block input has been updated.
    showBlockInputUse();
    showOutputUse();
}

}  // namespace dun7
