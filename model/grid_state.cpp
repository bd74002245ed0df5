/*
 * Builds the grid the main window shows before any configuration exists. makeDesignGrid fills a
 * fresh GridState by running one builder per group of elements: input slots, row cells, output
 * column, function blocks, panels with their buses, headings and the controls above the grid. Each
 * builder creates GridElements through the small factories below, which set name, kind, host and
 * box, then adds captions, hints, colours, alignment and visibility. Boxes are relative to the
 * element's host, as the geometry header defines. Names carry a 1-based number.
 */
#include "model/grid_state.h"

#include <string>
#include <string_view>
#include <utility>

namespace dun7 {
namespace {

using namespace design;

// A rectangle in pixels, relative to the element's host.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

// Only identity and box are set here; every other field keeps GridElement's default until the
// caller overrides it.
GridElement make(ElementKind kind, GridHost host, std::string name, Box box) {
    GridElement e;
    e.name = std::move(name);
    e.kind = kind;
    e.host = host;
    e.left = box.left;
    e.top = box.top;
    e.width = box.width;
    e.height = box.height;
    return e;
}

// Appends the decimal number to the prefix; for example, ("StN", 5) gives "StN5".
std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Row lines, taps, stubs and feedback lines: thin olive or maroon bars.
GridElement bar(GridHost host, std::string name, Box box, Rgb fill) {
    // Background and text colour both take the fill, so the bar is drawn in one colour.
    GridElement e = make(ElementKind::Bar, host, std::move(name), box);
    e.background = fill;
    e.textColour = fill;
    return e;
}

GridElement circle(GridHost host, std::string name, Box box, Rgb fill) {
    GridElement e = make(ElementKind::Circle, host, std::move(name), box);
    e.background = fill;
    // The text colour stays olive whatever the fill, including the white circles of block inputs
    // and outputs.
    e.textColour = colour::kOlive;
    return e;
}

GridElement label(GridHost host, std::string name, std::string_view caption, int left, int top,
                  Rgb background) {
    // The width comes from the caption's character count; for example, "МР №1" has 5 characters,
    // giving 5·7+4 = 39 pixels. The height is always kLabelHeight.
    GridElement e = make(ElementKind::Label, host, std::move(name),
                         {left, top, labelWidth(caption), kLabelHeight});
    e.caption = caption;
    e.background = background;
    return e;
}

// A text inside a cell (StN, StZ, the output markers and lists).
GridElement cellText(ElementKind kind, GridHost cell, std::string name, Box box,
                     std::string_view caption, Rgb background) {
    GridElement e = make(kind, cell, std::move(name), box);
    e.caption = caption;
    e.background = background;
    // Cell texts start visible; the output-cell lambda in buildRowCells hides its own afterwards.
    e.visible = true;
    return e;
}

// Slots 0..11 go to PanMvdi1, 12..23 to PanMvdi2 and 24..31 to PanDv. For example, slot 3 gets top
// 32+3·32 = 128 (below the heading strip), and slot 13 gets top (13−12)·32 = 32.
void buildInputSlots(GridState& g) {
    for (int s = 0; s < design::kSlotCount; ++s) {
        const GridHost host = hostOf(panelOfRow(s));
        const int top = rowTop(s);
        // Relay inputs are drawn in olive and module inputs in blue; the label and number panels
        // share this colour.
        const bool relayInput = s >= kFirstRelayInputSlot;
        const Rgb textColour = relayInput ? colour::kOlive : colour::kBlue;

        GridElement& contact = g.contactButtons[s];
        contact = make(ElementKind::ToggleButton, host, numbered("NOTVh1", s + 1),
                       {kContactLeft, top + kContactTopOffset, kContactSize, kContactSize});
        contact.down = true;
        contact.hint = kContactHint;

        GridElement& text = g.labelPanels[s];
        text = make(ElementKind::Panel, host, numbered("PText", s + 1),
                    {kLabelPanelLeft, top, kLabelPanelWidth, kCellHeight});
        text.caption = kInputLabelCaption;
        text.hint = kInputLabelHint;
        text.textColour = textColour;
        text.align = TextAlign::Left;

        GridElement& number = g.numberPanels[s];
        // Relay inputs restart their name numbering while the caption keeps the slot number; slot
        // 24 is named "PanelDvx1" but shows "25", and slot 23 is named "Panelvx24".
        number = make(ElementKind::Panel, host,
                      relayInput ? numbered("PanelDvx", s - kFirstRelayInputSlot + 1)
                                 : numbered("Panelvx", s + 1),
                      {kNumberLeft, top, kNumberWidth, kCellHeight});
        number.caption = std::to_string(s + 1);
        number.hint = kInputNumberHint;
        number.textColour = textColour;
        number.bold = true;

        // The tap runs from the row line's start (150) to the middle of the input bus (168+5/2 =
        // 170), a width of 20. Its dot is centred there at left 170−4 = 166.
        g.tapLines[s] =
            bar(host, numbered("S", s + 1),
                {kTapLeft, top + kRowLineOffset, kTapWidth, kLineThickness}, colour::kOlive);
        g.tapDots[s] =
            circle(host, numbered("Sh", s + 1),
                   {kTapDotLeft, top + kTapDotTopOffset, kDotSize, kDotSize}, colour::kOlive);
    }
}

// Covers all 40 rows, so the eight block outputs (rows 32..39) get signal, delay and output cells
// like the inputs. Texts inside a cell are hosted by the cell kind, and their boxes are relative
// to the cell of the same row index.
void buildRowCells(GridState& g) {
    for (int r = 0; r < kRowCount; ++r) {
        const GridHost host = hostOf(panelOfRow(r));
        const int top = rowTop(r);
        const int n = r + 1;
        const bool blockRow = r >= kFirstBlockRow;

        GridElement& signal = g.signalCells[r];
        signal =
            make(ElementKind::Panel, host,
                 blockRow ? numbered("PanelFS", r - kFirstBlockRow + 1) : numbered("PanelS", n),
                 {kSignalLeft, top, kSignalWidth, kCellHeight});
        signal.caption = kSignalCellCaption;
        signal.hint = kSignalCellHint;
        signal.align = TextAlign::Left;
        // This is the number shown inside the signal cell, in a white sunken field.
        g.cellNumberTexts[r] =
            cellText(ElementKind::SunkenText, GridHost::SignalCell, numbered("StN", n),
                     {kCellNumberLeft, kCellTextTop, kCellNumberWidth, kCellTextHeight},
                     kCellNumberCaption, colour::kWhite);

        GridElement& delay = g.delayCells[r];
        delay = make(ElementKind::Panel, host, numbered("PanelZ", n),
                     {kDelayLeft, top, kDelayWidth, kCellHeight});
        delay.caption = kDelayCellCaption;
        delay.hint = kDelayCellHint;
        delay.align = TextAlign::Left;
        // The delay value is shown inside the delay cell, at left 14 of that cell.
        g.delayTexts[r] = cellText(ElementKind::SunkenText, GridHost::DelayCell, numbered("StZ", n),
                                   {kDelayTextLeft, kCellTextTop, kDelayTextWidth, kCellTextHeight},
                                   kDelayTextCaption, colour::kWhite);

        GridElement& outputs = g.outputCells[r];
        outputs = make(ElementKind::Panel, host, numbered("PanelV", n),
                       {kOutputCellLeft, top, kOutputCellWidth, kCellHeight});
        outputs.caption = kOutputCellCaption;
        outputs.hint = kOutputCellHint;
        outputs.align = TextAlign::Left;

        // Markers, lists and the blocking marker appear only when the row switches outputs.
        const auto outputText = [&](std::string name, Box box, std::string_view caption,
                                    std::string_view hint, Rgb background) {
            GridElement e = cellText(ElementKind::Text, GridHost::OutputCell, std::move(name), box,
                                     caption, background);
            e.hint = hint;
            e.visible = false;
            return e;
        };
        // The module markers sit left of their lists: marker 1 at 22 and list 1 at 36, marker 2 at
        // 96 and list 2 at 110.
        g.module1Markers[r] = outputText(
            numbered("StMRI", n), {kModule1MarkerLeft, kCellTextTop, kMarkerWidth, kCellTextHeight},
            kModule1Marker, kModule1Hint, colour::kSilver);
        g.module1Lists[r] =
            outputText(numbered("StM", n), {kModule1ListLeft, kListTop, kListWidth, kListHeight},
                       "", kModule1Hint, colour::kWhite);
        g.module2Markers[r] =
            outputText(numbered("StMRII", n),
                       {kModule2MarkerLeft, kCellTextTop, kMarkerWidth, kCellTextHeight},
                       kModule2Marker, kModule2Hint, colour::kSilver);
        g.module2Lists[r] =
            outputText(numbered("StMM", n), {kModule2ListLeft, kListTop, kListWidth, kListHeight},
                       "", kModule2Hint, colour::kWhite);
        // Lists wrap over two lines of four entries each, so they are left aligned like the cell
        // captions.
        g.module1Lists[r].align = TextAlign::Left;
        g.module2Lists[r].align = TextAlign::Left;
        // The blocking marker is the only output text with no hint.
        g.blockingMarkers[r] = outputText(
            numbered("StB", n), {kBlockingLeft, kCellTextTop, kBlockingWidth, kCellTextHeight},
            kBlockingCaption, "", colour::kSilver);

        // Design length: from the row's start to the output bus, as a new configuration resets it.
        const int lineLeft = rowLineLeft(r);
        // For an input row, the line runs from 150 with width 600−150+1 = 451; for a block row,
        // from 239+25 = 264 with width 337. Either way it ends one pixel into the output bus.
        g.rowLines[r] =
            bar(host, numbered("Sm", n),
                {lineLeft, top + kRowLineOffset, kOutputBusLeft - lineLeft + 1, kLineThickness},
                colour::kOlive);
    }
}

// The sixteen outputs use the input rows' panels and tops: outputs 0..11 sit in PanMvdi1 and
// 12..15 in PanMvdi2. For example, output 12 gets top 0.
void buildOutputColumn(GridState& g) {
    for (int k = 0; k < kOutputCount; ++k) {
        const GridHost host = hostOf(panelOfOutput(k));
        const int top = outputRowTop(k);
        const int n = k + 1;

        GridElement& number = g.outputNumberPanels[k];
        number = make(ElementKind::Panel, host, numbered("Panelvyx", n),
                      {kOutputNumberLeft, top, kOutputNumberWidth, kCellHeight});
        number.caption = std::to_string(n);
        number.hint = kOutputNumberHint;
        number.textColour = colour::kMaroon;
        number.bold = true;

        GridElement& text = g.outputLabelPanels[k];
        text = make(ElementKind::Panel, host, numbered("PTextV", n),
                    {kOutputLabelLeft, top, kOutputLabelWidth, kCellHeight});
        text.caption = kOutputLabelCaption;
        text.hint = kOutputLabelHint;
        text.textColour = colour::kMaroon;
        text.align = TextAlign::Left;

        // The stub spans from the output bus middle (602) to the symbol (668), a width of 66.
        g.outputStubs[k] =
            bar(host, numbered("Sv", n),
                {kStubLeft, top + kRowLineOffset, kStubWidth, kLineThickness}, colour::kMaroon);
        GridElement& symbol = g.outputSymbols[k];
        symbol = make(ElementKind::Picture, host, numbered("Image", n),
                      {kSymbolLeft, top + kSymbolTopOffset, kSymbolSize, kSymbolSize});
        symbol.picture = GridPicture::OutputSymbol;
        symbol.background = colour::kSilver;
    }
}

// Block b's top within PanFB is 32+112·b. The symbol and number panel are hosted by the body, so
// their boxes are relative to it.
void buildBlocks(GridState& g) {
    const GridHost host = GridHost::PanFB;
    for (int b = 0; b < design::kBlockCount; ++b) {
        const int top = blockTop(b);
        const int n = b + 1;

        GridElement& body = g.blockBodies[b];
        body = make(ElementKind::Panel, host, numbered("PanelBl", n),
                    {kBlockBodyLeft, top, kBlockBodyWidth, kBlockBodyHeight});
        body.hint = kBlockBodyHint;

        GridElement& symbol = g.blockSymbols[b];
        symbol =
            make(ElementKind::Picture, GridHost::BlockBody, numbered("ImaF", n),
                 {kBlockSymbolInnerLeft, kBlockSymbolInnerTop, kBlockSymbolSize, kBlockSymbolSize});
        symbol.hint = kBlockSymbolHint;
        symbol.visible = true;

        GridElement& number = g.blockNumberPanels[b];
        number = make(ElementKind::Panel, GridHost::BlockBody, numbered("PanelF", n),
                      {kBlockNumberInnerLeft, kBlockNumberInnerTop, kBlockNumberInnerWidth,
                       kBlockNumberInnerHeight});
        number.caption = std::to_string(n);
        number.hint = kBlockNumberHint;
        number.bold = true;
        number.visible = true;

        // The circle sits at the body's right edge, 24+15−3 = 36 below the block top, so its 9
        // pixels straddle the row line at 39.
        g.blockOutputCircles[b] = circle(
            host, numbered("ShVyi", n),
            {kOutputCircleLeft, top + kOutputCircleTopOffset, kDotSize, kDotSize}, colour::kWhite);
        // Worked for block 0 (top 32): the feedback line lies at 130, with left 170 and width
        // 280+2−170 = 112. The riser runs from 71 down to 132, a height of 98+2−39 = 61.
        const int feedbackTop = top + kFeedbackLineOffset;
        g.feedbackLines[b] = bar(
            host, numbered("SFv", n),
            {kFeedbackLineLeft, feedbackTop, kFeedbackLineWidth, kLineThickness}, colour::kOlive);
        g.feedbackRisers[b] = bar(host, numbered("SFvv", n),
                                  {kRiserLeft, top + kRiserTopOffset, kLineThickness,
                                   feedbackTop + kLineThickness - (top + kRiserTopOffset)},
                                  colour::kOlive);
    }

    // Input i belongs to block i/4 at position i%4; for example, input 5 has top 144+24 = 168.
    for (int i = 0; i < design::kBlockInputCount; ++i) {
        const int top = blockInputTop(i);
        const int n = i + 1;

        GridElement& source = g.sourceTexts[i];
        source = make(ElementKind::Text, host, numbered("StIV", n),
                      {kSourceTextLeft, top, kSourceTextWidth, kBlockInputTextHeight});
        source.caption = kSourceTextCaption;
        source.hint = kSourceTextHint;
        source.background = colour::kWhite;

        GridElement& number = g.sourceNumberTexts[i];
        number = make(ElementKind::Text, host, numbered("StNV", n),
                      {kSourceNumberLeft, top, kSourceNumberWidth, kBlockInputTextHeight});
        number.caption = kSourceNumberCaption;
        number.hint = kSourceNumberHint;
        number.background = colour::kWhite;

        // The circle lies just left of the body (239−9 = 230). The line runs from the input bus's
        // right edge (173) to the body, a width of 66.
        g.inputCircles[i] = circle(
            host, numbered("ShVi", n),
            {kInputCircleLeft, top + kInputCircleTopOffset, kDotSize, kDotSize}, colour::kWhite);
        g.inputLines[i] =
            bar(host, numbered("Sf", n),
                {kInputLineLeft, top + kBlockInputLineOffset, kInputLineWidth, kLineThickness},
                colour::kOlive);
    }
}

// The name arrays are indexed by GridPanel's underlying value, so their order must match the
// enum's order PanMvdi1..PanFB.
void buildPanelsAndBuses(GridState& g) {
    constexpr GridPanel kAll[] = {GridPanel::PanMvdi1, GridPanel::PanMvdi2, GridPanel::PanDv,
                                  GridPanel::PanFB};
    constexpr const char* kPanelNames[] = {"PanMvdi1", "PanMvdi2", "PanDv", "PanFB"};
    constexpr const char* kInputBusNames[] = {"ShVh1", "ShVh2", "ShDv", "ShFB"};
    constexpr const char* kOutputBusNames[] = {"ShVyh1", "ShVyh2", "ShDVyh", "ShFBVyh"};

    for (const GridPanel p : kAll) {
        const auto i = static_cast<std::size_t>(p);
        GridElement& panel = g.panel(p);
        // The heights come out as 32+11·32+33 = 417 for PanMvdi1, 386 for PanMvdi2, 271 for PanDv
        // and 32+8·112 = 928 for PanFB.
        panel = make(ElementKind::Panel, GridHost::ScrollArea, kPanelNames[i],
                     {0, panelTop(p), kPanelWidth, panelHeight(p)});
        panel.background = colour::kSilver;

        // Design span: from the first row to the panel's bottom; PanFB's input bus runs down to
        // the last feedback line, its output bus to the last output row.
        const int firstRow = p == GridPanel::PanMvdi1 ? kHeadingStripHeight : 0;
        int inputEnd = panelHeight(p);
        int outputEnd = panelHeight(p);
        if (p == GridPanel::PanFB) {
            // The last block's top is 816. The input bus therefore ends at 816+98+2+2 = 918, just
            // past the last feedback line, and the output bus at rowTop(39)+33 = 873.
            inputEnd = blockTop(design::kBlockCount - 1) + kFeedbackLineOffset + kLineThickness + 2;
            outputEnd = rowTop(kRowCount - 1) + kCellHeight;
        }
        // Each bus bar is hosted by its own panel; the input buses are olive and the output buses
        // maroon.
        g.inputBus(p) =
            bar(hostOf(p), kInputBusNames[i],
                {kInputBusLeft, firstRow, kBusWidth, inputEnd - firstRow}, colour::kOlive);
        g.outputBus(p) =
            bar(hostOf(p), kOutputBusNames[i],
                {kOutputBusLeft, firstRow, kBusWidth, outputEnd - firstRow}, colour::kMaroon);
    }

    // The name and picture arrays hold one entry per template. The templates stack at tops 40, 66
    // and 92 at the panel's left.
    constexpr const char* kTemplateNames[] = {"ImaAnd", "ImaOr", "ImaGist"};
    constexpr GridPicture kTemplatePictures[] = {GridPicture::AndSymbol, GridPicture::OrSymbol,
                                                 GridPicture::HysteresisSymbol};
    for (int t = 0; t < kSymbolTemplateCount; ++t) {
        GridElement& e = g.symbolTemplates[t];
        e = make(
            ElementKind::Picture, GridHost::PanFB, kTemplateNames[t],
            {kTemplateLeft, kTemplateTop + t * kTemplatePitch, kBlockSymbolSize, kBlockSymbolSize});
        e.picture = kTemplatePictures[t];
        e.background = colour::kSilver;
    }
}

// Each heading is one table row. The background follows the host, button face in the control strip
// and silver inside a grid panel, so that it matches what lies behind it.
void buildHeadings(GridState& g) {
    struct Placement {
        Heading heading;
        const char* name;
        GridHost host;
        std::string_view caption;
        int left;
        int top;
    };
    const Placement placements[] = {
        {Heading::Label3, "Label3", GridHost::PanMvdi1, kLabel3Caption, kOutputNumberLeft,
         kHeadingLineTop1},
        {Heading::Label4, "Label4", GridHost::PanDv, kLabel4Caption, kRelayInputsHeadingLeft,
         kRelayInputsHeadingTop},
        {Heading::Label7, "Label7", GridHost::PanMvdi1, kLabel7Caption, kLabelPanelLeft,
         kHeadingLineTop2},
        {Heading::Label8, "Label8", GridHost::PanMvdi1, kLabel8Caption, kOutputsHeadingLeft,
         kHeadingLineTop2},
        {Heading::Label9, "Label9", GridHost::PanMvdi1, kLabel9Caption, kOutputNumberLeft,
         kHeadingLineTop2},
        {Heading::Label10, "Label10", GridHost::PanMvdi1, kLabel10Caption, kSignalHeadingLeft,
         kHeadingLineTop1},
        {Heading::Label11, "Label11", GridHost::TopStrip, kLabel11Caption, kLabel11Left,
         kStripLabelTop},
        // Parked on the last relay-input row; switching external acknowledgement on moves it to
        // the row of the device's last input.
        {Heading::Label13, "Label13", GridHost::PanDv, kLabel13Caption, kExternalAckLabelLeft,
         rowTop(design::kSlotCount - 1) + kExternalAckLabelOffset},
        {Heading::Label14, "Label14", GridHost::PanFB, kLabel14Caption, kBlocksHeadingLeft,
         kBlocksHeadingTop},
        {Heading::Label15, "Label15", GridHost::TopStrip, kLabel15Caption, kLabel15Left,
         kStripLabelTop},
        {Heading::Label19, "Label19", GridHost::PanMvdi1, kLabel19Caption, kDelayHeadingLeft,
         kHeadingLineTop2},
        {Heading::Label20, "Label20", GridHost::PanMvdi1, kLabel20Caption, kModule2HeadingLeft,
         outputRowTop(kOutputsPerModule) + 1},
    };
    for (const Placement& p : placements) {
        const Rgb background = p.host == GridHost::TopStrip ? colour::kButtonFace : colour::kSilver;
        g.heading(p.heading) = label(p.host, p.name, p.caption, p.left, p.top, background);
    }
}

void buildStripControls(GridState& g) {
    const GridHost strip = GridHost::TopStrip;
    // Entry fields and drop-downs share the field row (top 5, height 21), a white background and
    // visibility.
    const auto field = [](ElementKind kind, const char* name, int left, int width,
                          std::string_view text, std::string_view hint) {
        GridElement e =
            make(kind, GridHost::TopStrip, name, {left, kStripFieldTop, width, kStripFieldHeight});
        e.caption = text;
        e.hint = hint;
        e.background = colour::kWhite;
        e.visible = true;
        return e;
    };

    GridElement& deviceCaption = g.control(StripControl::Label2);
    deviceCaption = label(strip, "Label2", kDeviceNumberCaption, kLabel2Left, kStripLabelTop,
                          colour::kButtonFace);
    // Strip labels are made visible explicitly because label() leaves visibility at its default.
    deviceCaption.visible = true;
    g.control(StripControl::CBoxUstr) =
        field(ElementKind::DropDown, "CBoxUstr", kCBoxUstrLeft, kDeviceBoxWidth, "1", "");

    GridElement& variantCaption = g.control(StripControl::Label5);
    variantCaption =
        label(strip, "Label5", kVariantCaption, kLabel5Left, kStripLabelTop, colour::kButtonFace);
    variantCaption.visible = true;
    g.control(StripControl::Edit1) = field(ElementKind::EntryField, "Edit1", kEdit1Left,
                                           kCodeFieldWidth, kCodeFieldText, kCodePart1Hint);
    g.control(StripControl::Edit2) = field(ElementKind::EntryField, "Edit2", kEdit2Left,
                                           kCodeFieldWidth, kCodeFieldText, kCodePart2Hint);

    GridElement& create = g.control(StripControl::Button2);
    create = make(ElementKind::PushButton, strip, "Button2",
                  {kButton2Left, kStripButtonTop, kButton2Width, kStripButtonHeight});
    create.caption = kCreateCaption;
    create.visible = true;

    // Shown by the first configuration creation.
    GridElement& ack = g.control(StripControl::PVnKvit);
    ack = make(ElementKind::ToggleButton, strip, "PVnKvit",
               {kPVnKvitLeft, kStripButtonTop, kToggleSize, kToggleSize});
    ack.hint = kExternalAckHint;
    // The scheme device box and its entry field start hidden.
    GridElement& schemeDevice = g.control(StripControl::CBoxUstrZ);
    schemeDevice =
        field(ElementKind::DropDown, "CBoxUstrZ", kCBoxUstrZLeft, kDeviceBoxWidth, "1", "");
    schemeDevice.visible = false;
    GridElement& deviceEntry = g.control(StripControl::EditNUstrZ);
    deviceEntry =
        field(ElementKind::EntryField, "EditNUstrZ", kEditNUstrZLeft, kCodeFieldWidth, "", "");
    deviceEntry.visible = false;

    // Opened over an output label panel by a click on its number; placed in the scroll area.
    const GridElement& firstLabel = g.outputLabelPanels[0];
    GridElement& editor = g.control(StripControl::EditText);
    editor = make(ElementKind::EntryField, GridHost::ScrollArea, "EditText",
                  {firstLabel.left + kLabelEditorInset,
                   panelTop(panelOfOutput(0)) + firstLabel.top + kLabelEditorInset,
                   kLabelEditorWidth, kLabelEditorHeight});
    editor.hint = kLabelEditorHint;
    editor.background = colour::kWhite;
}

}  // namespace

// The builders write disjoint parts of the state. Only buildStripControls reads an earlier result
// (the first output label panel), so it runs last.
GridState makeDesignGrid() {
    GridState g;
    buildInputSlots(g);
    buildRowCells(g);
    buildOutputColumn(g);
    buildBlocks(g);
    buildPanelsAndBuses(g);
    buildHeadings(g);
    buildStripControls(g);
    return g;
}

}  // namespace dun7
