// The frame of a projection: what the variant lays out, the controls above the grid, and the
// selection's highlight.
#include <string>

#include "grid/grid_drawing.h"

namespace dun7::grid_drawing {
namespace {

const std::string kTenBlanks(design::kLabelMaxChars, ' ');

// The variant that has relay-module inputs but no button for the acknowledgement.
constexpr int kCodePart2WithoutAckButton = 22;

void showNumbered(GridElement& number, GridElement& label, int shownNumber) {
    number.caption = std::to_string(shownNumber);
    number.visible = true;
    label.visible = true;
}

// Every row control hidden and empty, every line at its full length: what a new configuration
// starts from, whatever the design left shown.
void clearRows(GridState& g) {
    for (int s = 0; s < design::kSlotCount; ++s) {
        GridElement& contact = g.contactButtons[s];
        contact.visible = false;
        contact.down = false;
        contact.enabled = false;
        g.numberPanels[s].tag = 0;
        g.numberPanels[s].visible = false;
        g.numberPanels[s].background = colour::kButtonFace;
        g.labelPanels[s].visible = false;
        g.labelPanels[s].caption = kTenBlanks;
        g.tapLines[s].visible = false;
        g.tapDots[s].visible = false;
    }
    const int outputBusLeft = g.outputBus(GridPanel::PanMvdi1).left;
    for (int r = 0; r < design::kRowCount; ++r) {
        g.signalCells[r].visible = false;
        g.signalCells[r].tag = 0;
        g.signalCells[r].caption = design::kSignalCellCaption;
        g.cellNumberTexts[r].caption = design::kCellNumberCaption;
        g.cellNumberTexts[r].background = colour::kWhite;
        g.delayCells[r].visible = false;
        g.delayTexts[r].caption = design::kDelayTextCaption;
        g.outputCells[r].visible = false;
        for (GridElement* e : {&g.module1Markers[r], &g.module1Lists[r]}) {
            e->visible = false;
            e->hint = design::kModule1Hint;
        }
        for (GridElement* e : {&g.module2Markers[r], &g.module2Lists[r]}) {
            e->visible = false;
            e->hint = design::kModule2Hint;
        }
        g.module1Lists[r].caption.clear();
        g.module2Lists[r].caption.clear();
        g.blockingMarkers[r].visible = false;
        GridElement& line = g.rowLines[r];
        line.visible = false;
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
        g.panel(p).visible = false;
    }
}

// Numbers the variant's rows and outputs, and places and sizes the panels.
void layOut(GridState& g, const VariantDimensions& d) {
    const int cells = d.cellCount;
    const int relayInputs = d.relayInputCount;
    for (int s = 0; s < cells && s < design::kFirstRelayInputSlot; ++s) {
        showNumbered(g.numberPanels[s], g.labelPanels[s], s + 1);
        g.contactButtons[s].visible = true;
    }
    for (int k = 0; k < d.relay1Outputs && k < design::kOutputsPerModule; ++k)
        showNumbered(g.outputNumberPanels[k], g.outputLabelPanels[k], k + 1);
    // "МР №2" numbers its outputs from 1 again.
    for (int k = 0; k < d.relay2Outputs && k < design::kOutputsPerModule; ++k)
        showNumbered(g.outputNumberPanels[design::kOutputsPerModule + k],
                     g.outputLabelPanels[design::kOutputsPerModule + k], k + 1);
    // The relay-module inputs continue the input numbering.
    for (int k = 0; k < relayInputs && design::kFirstRelayInputSlot + k < design::kSlotCount; ++k) {
        const int s = design::kFirstRelayInputSlot + k;
        showNumbered(g.numberPanels[s], g.labelPanels[s], cells + k + 1);
        g.contactButtons[s].visible = true;
    }

    GridElement& mvdi1 = g.panel(GridPanel::PanMvdi1);
    GridElement& mvdi2 = g.panel(GridPanel::PanMvdi2);
    GridElement& dv = g.panel(GridPanel::PanDv);
    GridElement& fb = g.panel(GridPanel::PanFB);
    mvdi1.visible = true;
    mvdi2.visible = cells == 2 * design::kSlotsPerModulePanel;
    // The relay-input panel moves up into the room the variant leaves free: in place of the
    // second module panel, or right under the last row of a half-filled first one.
    if (cells == design::kSlotsPerModulePanel && relayInputs != 0) dv.top = mvdi2.top;
    if (cells > 0 && cells < design::kSlotsPerModulePanel)
        dv.top = mvdi1.top + g.numberPanels[cells].top;
    if (cells > 0) {
        const int lastRow =
            cells < 2 * design::kSlotsPerModulePanel ? cells - 1 : design::kSlotsPerModulePanel - 1;
        mvdi1.height = g.numberPanels[lastRow].bottom();
    }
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

void drawHeadingsAndControls(GridState& g, const Scheme& scheme, const VariantDimensions& d) {
    g.control(StripControl::EditNUstrZ).visible = false;
    GridElement& ack = g.control(StripControl::PVnKvit);
    ack.visible = true;
    ack.down = scheme.externalAck;
    // Only a variant with relay-module inputs has an input to give to the button.
    ack.enabled = d.relayInputCount != 0 && scheme.code.part2 != kCodePart2WithoutAckButton;
    g.control(StripControl::CBoxUstrZ).visible = true;
    // Both boxes show the scheme's device: a scheme coming in sets the line's device too.
    const std::string device = std::to_string(scheme.deviceIndex + 1);
    g.control(StripControl::CBoxUstr).caption = device;
    g.control(StripControl::CBoxUstrZ).caption = device;

    g.heading(Heading::Label11).visible = true;
    g.heading(Heading::Label15).visible = true;
    g.heading(Heading::Label9).visible = d.relay1Outputs != 0;
    g.heading(Heading::Label20).visible = d.relay2Outputs != 0;
    g.heading(Heading::Label14).visible = true;
    if (d.relayCode != 0) {
        for (const Heading h : {Heading::Label3, Heading::Label4, Heading::Label10, Heading::Label8,
                                Heading::Label19})
            g.heading(h).visible = true;
    }
    g.heading(Heading::Label7).visible = true;

    // "Вход внеш. квитир. " on the row of the input the button takes.
    const int slot = scheme.slotOfInput(scheme.inputCount() - 1);
    GridElement& ackLabel = g.heading(Heading::Label13);
    ackLabel.visible = scheme.externalAck && slot >= 0;
    if (!ackLabel.visible) return;
    ackLabel.host = hostOf(design::panelOfRow(slot));
    ackLabel.top = design::rowTop(slot) + design::kExternalAckLabelOffset;
}

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

void drawFrame(GridState& g, const Scheme& scheme) {
    const VariantDimensions d = scheme.dimensions();
    clearRows(g);
    layOut(g, d);
    drawHeadingsAndControls(g, scheme, d);
}

void drawSelection(GridState& g, const Scheme& scheme, const Selection& selection) {
    if (inRange(selection.slot, design::kSlotCount))
        g.numberPanels[selection.slot].background = colour::kAqua;
    if (inRange(selection.block, design::kBlockCount))
        g.blockNumberPanels[selection.block].background = colour::kAqua;
    if (!inRange(selection.outputLabel, design::kOutputCount)) return;
    const int k = selection.outputLabel;
    g.outputNumberPanels[k].background = colour::kAqua;
    // The label editor lies over the output's label, in the scroll area.
    const GridElement& label = g.outputLabelPanels[k];
    const GridElement& container = g.panel(design::panelOfOutput(k));
    GridElement& editor = g.control(StripControl::EditText);
    editor.left = label.left + design::kLabelEditorInset;
    editor.top = label.top + container.top + design::kLabelEditorInset;
    editor.caption = scheme.outputLabels[static_cast<std::size_t>(k)];
    editor.visible = true;
}

}  // namespace dun7::grid_drawing
