/*
 * These tests check the design-time grid returned by makeDesignGrid before any configuration is
 * created. They cover element names, hosts and tops at sample indexes, the 32-pixel row pitch and
 * 112-pixel block pitch, the points where lines meet, overlaps and containment within each host,
 * the room left for captions, unique names and the element total, design captions, hints,
 * visibility and colours. designGrid builds the grid once and every test reads that shared const
 * instance. forEachElement walks all arrays, handing each element to a callback with its array tag
 * and index. describe, overlaps and isHorizontalLine are helpers used by the geometric tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/grid_state.h"

namespace dun7 {
namespace {

// The function-local static builds the grid on first use, so all tests share one read-only
// instance.
const GridState& designGrid() {
    static const GridState grid = makeDesignGrid();
    return grid;
}

// Formats an element as "name (left,top widthxheight)" for failure messages.
std::string describe(const GridElement& e) {
    return e.name + " (" + std::to_string(e.left) + "," + std::to_string(e.top) + " " +
           std::to_string(e.width) + "x" + std::to_string(e.height) + ")";
}

// Neighbouring rows share a one-pixel border (33-pixel cells at a 32-pixel pitch); anything more
// is an overlap.
bool overlaps(const GridElement& a, const GridElement& b) {
    // w and h are the widths of the intersection along each axis, and they go zero or negative
    // when the rectangles are apart.
    const int w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    // Both extents must exceed 1, so touching elements and neighbouring rows sharing one border
    // pixel do not count as overlapping.
    return w > 1 && h > 1;
}

// A bar wider than it is tall; such lines are left out of the overlap test because they run
// beneath the cells.
bool isHorizontalLine(const GridElement& e) {
    return e.kind == ElementKind::Bar && e.width > e.height;
}

// Samples the first and last index of each array to pin down which panel hosts each slot and how
// far down it sits.
TEST(DesignGrid, ArraysFollowTheGridIndexesAndPanels) {
    const GridState& g = designGrid();
    struct Case {
        const GridElement& element;
        const char* name;
        GridHost host;
        int top;
    };
    // Slots 0..11 sit in PanMvdi1 from top 32, slots 12..23 in PanMvdi2 from 0, and slots 24..31
    // in PanDv from 0; slot 11 is at 32 + 11 * 32 = 384. Block b starts at 32 + 112 * b in PanFB.
    const Case cases[] = {
        {g.panel(GridPanel::PanMvdi1), "PanMvdi1", GridHost::ScrollArea, 0},
        {g.panel(GridPanel::PanMvdi2), "PanMvdi2", GridHost::ScrollArea, 416},
        {g.panel(GridPanel::PanDv), "PanDv", GridHost::ScrollArea, 802},
        {g.panel(GridPanel::PanFB), "PanFB", GridHost::ScrollArea, 1073},
        {g.numberPanels[0], "Panelvx1", GridHost::PanMvdi1, 32},
        {g.numberPanels[11], "Panelvx12", GridHost::PanMvdi1, 384},
        {g.numberPanels[12], "Panelvx13", GridHost::PanMvdi2, 0},
        {g.numberPanels[23], "Panelvx24", GridHost::PanMvdi2, 352},
        {g.numberPanels[24], "PanelDvx1", GridHost::PanDv, 0},
        {g.numberPanels[31], "PanelDvx8", GridHost::PanDv, 224},
        {g.contactButtons[0], "NOTVh11", GridHost::PanMvdi1, 36},
        {g.contactButtons[31], "NOTVh132", GridHost::PanDv, 228},
        {g.labelPanels[6], "PText7", GridHost::PanMvdi1, 224},
        {g.tapDots[12], "Sh13", GridHost::PanMvdi2, 12},
        {g.signalCells[31], "PanelS32", GridHost::PanDv, 224},
        // Row 32 is the output row of block 1, 24 pixels below its top.
        {g.signalCells[32], "PanelFS1", GridHost::PanFB, 32 + 24},
        {g.signalCells[39], "PanelFS8", GridHost::PanFB, 32 + 7 * 112 + 24},
        {g.delayCells[33], "PanelZ34", GridHost::PanFB, 32 + 112 + 24},
        {g.outputCells[20], "PanelV21", GridHost::PanMvdi2, 256},
        {g.rowLines[32], "Sm33", GridHost::PanFB, 32 + 24 + 15},
        // Output index 8 is output 1 of "МР №2": row 8 of PanMvdi1; 12..15 in PanMvdi2.
        {g.outputNumberPanels[8], "Panelvyx9", GridHost::PanMvdi1, 32 + 8 * 32},
        {g.outputNumberPanels[12], "Panelvyx13", GridHost::PanMvdi2, 0},
        {g.outputLabelPanels[15], "PTextV16", GridHost::PanMvdi2, 96},
        {g.blockBodies[1], "PanelBl2", GridHost::PanFB, 32 + 112},
        {g.blockNumberPanels[7], "PanelF8", GridHost::BlockBody, 4},
        // Block input 4·b + k: input 4 of block 3 is Sf12, 72 pixels below the block's top.
        {g.inputLines[4 * 2 + 3], "Sf12", GridHost::PanFB, 32 + 2 * 112 + 72 + 8},
        {g.sourceTexts[31], "StIV32", GridHost::PanFB, 32 + 7 * 112 + 72},
        {g.cellNumberTexts[39], "StN40", GridHost::SignalCell, 8},
        {g.module2Lists[0], "StMM1", GridHost::OutputCell, 3},
        {g.inputBus(GridPanel::PanFB), "ShFB", GridHost::PanFB, 0},
        {g.outputBus(GridPanel::PanMvdi1), "ShVyh1", GridHost::PanMvdi1, 32},
        {g.outputBus(GridPanel::PanDv), "ShDVyh", GridHost::PanDv, 0},
        {g.symbolTemplate(SymbolTemplate::ImaGist), "ImaGist", GridHost::PanFB, 92},
        {g.control(StripControl::EditText), "EditText", GridHost::ScrollArea, 40},
    };
    // Name, host and top are checked; left and size are covered by the pitch, joint and
    // containment tests.
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.name, c.name);
        EXPECT_EQ(c.element.host, c.host) << c.name;
        EXPECT_EQ(c.element.top, c.top) << c.name;
    }

    const char* headingNames[] = {"Label3",  "Label4",  "Label7",  "Label8",  "Label9",  "Label10",
                                  "Label11", "Label13", "Label14", "Label15", "Label19", "Label20"};
    // The names must follow the order of the Heading enum, because the tests index headings by it.
    for (int h = 0; h < design::kHeadingCount; ++h) {
        EXPECT_EQ(g.headings[h].name, headingNames[h]);
    }
    // "МР №2" marks the row where the "МР №2" outputs begin.
    EXPECT_EQ(g.heading(Heading::Label20).top - 1, g.outputNumberPanels[8].top);
}

TEST(DesignGrid, RowsAndBlocksKeepTheirPitches) {
    const GridState& g = designGrid();
    for (int s = 0; s + 1 < design::kSlotCount; ++s) {
        // Pairs that cross a panel boundary are skipped, for example slots 11 and 12, where the
        // top drops from 384 back to 0.
        if (g.numberPanels[s].host != g.numberPanels[s + 1].host) continue;
        EXPECT_EQ(g.numberPanels[s + 1].top - g.numberPanels[s].top, 32) << s;
    }
    for (int r = 0; r < design::kRowCount; ++r) {
        // The three cells of a row are all 33 high and share the top of that row's signal cell.
        for (const auto* cells : {&g.signalCells, &g.delayCells, &g.outputCells}) {
            EXPECT_EQ((*cells)[r].height, 33) << (*cells)[r].name;
            EXPECT_EQ((*cells)[r].top, g.signalCells[r].top) << (*cells)[r].name;
        }
    }
    for (int b = 0; b < design::kBlockCount; ++b) {
        const GridElement& body = g.blockBodies[b];
        EXPECT_EQ(body.top, g.blockBodies[0].top + 112 * b);
        EXPECT_EQ(body.width, 25);
        EXPECT_EQ(body.height, 90);
        // A block's output row, 32 + b, lies 24 pixels below the block body's top.
        EXPECT_EQ(g.signalCells[32 + b].top, body.top + 24);
        for (int k = 0; k < design::kInputsPerBlock; ++k) {
            // Input k's source text is 24 * k below the body top, so the four inputs fall at 0,
            // 24, 48 and 72 within the 90-pixel body.
            EXPECT_EQ(g.sourceTexts[4 * b + k].top, body.top + 24 * k);
        }
    }
    // All four panels are 800 wide, silver and hidden in the design grid.
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.panels[p].width, 800);
        EXPECT_EQ(g.panels[p].background, colour::kSilver);
        EXPECT_FALSE(g.panels[p].visible);
    }
}

// Every line meets what it connects; the bars of the four panels line up into one bus.
TEST(DesignGrid, LinesJoinTheirEnds) {
    const GridState& g = designGrid();
    const GridElement& inputBus = g.inputBus(GridPanel::PanMvdi1);
    const GridElement& outputBus = g.outputBus(GridPanel::PanMvdi1);
    for (int p = 0; p < 4; ++p) {
        // Every panel's bus bars share PanMvdi1's left edge, so stacked panels draw one unbroken
        // bus.
        EXPECT_EQ(g.inputBusBars[p].left, inputBus.left);
        EXPECT_EQ(g.outputBusBars[p].left, outputBus.left);
        EXPECT_EQ(g.inputBusBars[p].width, 5);
        EXPECT_EQ(g.outputBusBars[p].width, 5);
    }
    for (int r = 0; r < design::kRowCount; ++r) {
        const GridElement& line = g.rowLines[r];
        // Slot rows start at the slot's number panel; block rows start at the block body.
        const GridElement& start = r < 32 ? g.numberPanels[r] : g.blockBodies[r - 32];
        EXPECT_EQ(line.left, start.right()) << line.name;
        // The line's last pixel column is the output bus's first column.
        EXPECT_EQ(line.left + line.width - 1, outputBus.left) << line.name;
        // Each row line starts left of its signal cell and so passes beneath it.
        EXPECT_LT(line.left, g.signalCells[r].left) << line.name;
    }
    for (int s = 0; s < design::kSlotCount; ++s) {
        const GridElement& tap = g.tapLines[s];
        const GridElement& dot = g.tapDots[s];
        EXPECT_EQ(tap.left, g.numberPanels[s].right());
        EXPECT_GT(tap.right(), inputBus.left);
        // Dot and bus share a horizontal centre, both computed with integer halving.
        EXPECT_EQ(dot.left + dot.width / 2, inputBus.left + inputBus.width / 2);
        // A slot's tap runs at the same height as that slot's row line.
        EXPECT_EQ(tap.top, g.rowLines[s].top);
    }
    for (int k = 0; k < design::kOutputCount; ++k) {
        // The stub starts left of the output bus's right edge and ends exactly where the output
        // symbol begins.
        EXPECT_LT(g.outputStubs[k].left, outputBus.right());
        EXPECT_EQ(g.outputStubs[k].right(), g.outputSymbols[k].left);
    }
    for (int b = 0; b < design::kBlockCount; ++b) {
        const GridElement& body = g.blockBodies[b];
        const GridElement& riser = g.feedbackRisers[b];
        const GridElement& feedback = g.feedbackLines[b];
        const GridElement& rowLine = g.rowLines[32 + b];
        // The riser stands between the block's output circle and its signal cell, and runs from
        // the row line down to the bottom of the feedback line.
        EXPECT_GT(riser.left, g.blockOutputCircles[b].right());
        EXPECT_LT(riser.right(), g.signalCells[32 + b].left);
        EXPECT_EQ(riser.top, rowLine.top);
        EXPECT_EQ(riser.bottom(), feedback.bottom());
        EXPECT_EQ(feedback.right(), riser.right());
        EXPECT_LT(feedback.left, inputBus.right());
        // Each feedback line passes below its own body and above the next one; the last block has
        // no next body, so 10000 serves as an open bound.
        EXPECT_GT(feedback.top, body.bottom());
        EXPECT_LT(feedback.bottom(), b + 1 < 8 ? g.blockBodies[b + 1].top : 10000);
        for (int k = 0; k < 4; ++k) {
            const GridElement& in = g.inputLines[4 * b + k];
            // Each input line reaches from the input bus's right edge to the body's left edge, and
            // its circle also ends at the body.
            EXPECT_EQ(in.left, inputBus.right());
            EXPECT_EQ(in.right(), body.left);
            EXPECT_EQ(g.inputCircles[4 * b + k].right(), body.left);
        }
    }
    // The function-block bus reaches the last feedback line.
    EXPECT_GE(g.inputBus(GridPanel::PanFB).bottom(), g.feedbackLines[7].bottom());
    // The in-place editor opens inside the label panel of output 1.
    const GridElement& editor = g.control(StripControl::EditText);
    const GridElement& label = g.outputLabelPanels[0];
    const int panelTop = g.panel(GridPanel::PanMvdi1).top;
    EXPECT_GE(editor.left, label.left);
    EXPECT_LE(editor.right(), label.right());
    // The editor's top is in scroll-area coordinates and the label's in PanMvdi1's, so the panel's
    // top is added to the label's offsets.
    EXPECT_GE(editor.top, panelTop + label.top);
    EXPECT_LE(editor.bottom(), panelTop + label.bottom());
}

// Nothing a configuration can show lies on top of something else. Horizontal lines run beneath
// the cells by design, and a tap dot sits on the bus.
TEST(DesignGrid, NoTwoElementsOfAContainerOverlap) {
    const GridState& g = designGrid();
    struct Item {
        GridArray array;
        int index;
        const GridElement* element;
    };
    std::vector<Item> items;
    // Every element except horizontal lines takes part in the pairwise comparison.
    forEachElement(g, [&](GridArray array, int index, const GridElement& e) {
        if (!isHorizontalLine(e)) items.push_back({array, index, &e});
    });
    // These hosts have one parent per index, so their elements count as neighbours only when their
    // indexes match.
    const auto isNested = [](GridHost host) {
        return host == GridHost::SignalCell || host == GridHost::DelayCell ||
               host == GridHost::OutputCell || host == GridHost::BlockBody;
    };
    const auto dotOnBus = [](const Item& a, const Item& b) {
        return a.array == GridArray::TapDots && b.array == GridArray::InputBusBars;
    };
    // Each unordered pair is compared once, and only when both elements share a host.
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (a.element->host != b.element->host) continue;
            // Texts inside cells are compared within their own cell.
            if (isNested(a.element->host) && a.index != b.index) continue;
            if (dotOnBus(a, b) || dotOnBus(b, a)) continue;
            // The in-place label editor floats over the label panel it edits.
            if (a.array == GridArray::Controls || b.array == GridArray::Controls) {
                if (a.element->host == GridHost::ScrollArea) continue;
            }
            EXPECT_FALSE(overlaps(*a.element, *b.element))
                << describe(*a.element) << " / " << describe(*b.element);
        }
    }

    // The external-acknowledgement label moves to the last input's row: any relay-input row
    // but the first (a relay module has at least two inputs).
    GridElement ack = g.heading(Heading::Label13);
    for (int slot = 25; slot < 32; ++slot) {
        // Slots 25..31 are relay-input rows 2 to 8, and the label sits 12 pixels below each row's
        // top.
        ack.top = g.numberPanels[slot].top + 12;
        for (const Item& item : items) {
            const GridElement& e = *item.element;
            // Only items from the earlier list are compared, so horizontal lines in PanDv are left
            // out here as well.
            if (e.host == GridHost::PanDv && e.name != "Label13") {
                EXPECT_FALSE(overlaps(ack, e)) << "row " << slot << ": " << describe(e);
            }
        }
    }
}

TEST(DesignGrid, ElementsStayInsideTheirContainers) {
    const GridState& g = designGrid();
    forEachElement(g, [&](GridArray, int index, const GridElement& e) {
        const GridElement* parent = nullptr;
        switch (e.host) {
            case GridHost::PanMvdi1:
            case GridHost::PanMvdi2:
            case GridHost::PanDv:
            case GridHost::PanFB:
                // The host's enum value is used as an index into panels, so the four panel hosts
                // must be numbered in the same order as panels.
                parent = &g.panels[static_cast<int>(e.host)];
                break;
            case GridHost::SignalCell:
                // A nested element's parent is the cell or body with the element's own index.
                parent = &g.signalCells[index];
                break;
            case GridHost::DelayCell:
                parent = &g.delayCells[index];
                break;
            case GridHost::OutputCell:
                parent = &g.outputCells[index];
                break;
            case GridHost::BlockBody:
                parent = &g.blockBodies[index];
                break;
            case GridHost::ScrollArea:
            case GridHost::TopStrip:
                // Scroll-area and top-strip elements have no modelled parent, so containment is
                // not checked for them.
                return;
        }
        EXPECT_GE(e.left, 0) << describe(e);
        EXPECT_GE(e.top, 0) << describe(e);
        // Coordinates are relative to the parent, so they are compared against the parent's width
        // and height, not its position.
        EXPECT_LE(e.right(), parent->width) << describe(e);
        EXPECT_LE(e.bottom(), parent->height) << describe(e);
    });
}

// Captions need room at about 7 pixels a character: the longest text each element carries.
TEST(DesignGrid, TextsHaveRoom) {
    const GridState& g = designGrid();
    struct Case {
        const GridElement& element;
        // For cells this is the left offset of the first inner text, which bounds the cell's own
        // caption.
        int room;  // pixels available for the text
        const char* longest;
    };
    const Case cases[] = {
        {g.labelPanels[0], g.labelPanels[0].width, "0123456789"},
        {g.outputLabelPanels[0], g.outputLabelPanels[0].width, "0123456789"},
        {g.control(StripControl::EditText), g.control(StripControl::EditText).width, "0123456789"},
        {g.numberPanels[31], g.numberPanels[31].width, "32"},
        // A cell's own caption lies left of its texts.
        {g.signalCells[0], g.cellNumberTexts[0].left, "пред."},
        {g.delayCells[0], g.delayTexts[0].left, " t"},
        {g.outputCells[0], g.module1Markers[0].left, " МР"},
        {g.delayTexts[0], g.delayTexts[0].width, "600"},
        // Eight outputs make two lines of four entries.
        {g.module1Lists[0], g.module1Lists[0].width, "1,2,3,4,"},
        {g.module2Lists[0], g.module2Lists[0].width, "5,6,7,8,"},
        {g.blockingMarkers[0], g.blockingMarkers[0].width, "бл"},
        {g.sourceTexts[0], g.sourceTexts[0].width, "усо"},
    };
    for (const Case& c : cases) {
        // At 7 pixels a character, "0123456789" needs 70 pixels and "32" needs 14.
        EXPECT_GE(c.room, design::charCount(c.longest) * 7) << c.element.name;
    }
    // Room for two text lines of 13 pixels each.
    EXPECT_GE(g.module1Lists[0].height, 2 * 13);
    // Every heading and every strip control must fit its own design caption.
    for (const GridElement& label : g.headings) {
        EXPECT_GE(label.width, design::charCount(label.caption) * 7) << label.name;
    }
    for (const GridElement& control : g.controls) {
        EXPECT_GE(control.width, design::charCount(control.caption) * 7) << control.name;
    }
}

TEST(DesignGrid, ControlNamesAreUnique) {
    std::set<std::string> names;
    int count = 0;
    forEachElement(designGrid(), [&](GridArray, int, const GridElement& e) {
        // insert reports false for a name seen before, and the message names the duplicate.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        ++count;
    });
    // The sum of the array sizes of 32 slots, 40 rows, 16 outputs, 8 blocks and 4 panels, plus the
    // other elements, among them the 12 headings. Adding an element to any array changes this
    // total.
    EXPECT_EQ(count, 5 * 32 + 11 * 40 + 4 * 16 + 6 * 8 + 4 * 32 + 3 * 4 + 3 + 12 + 10);
}

// Design captions and hints of every array, the numbered ones counting from 1.
TEST(DesignGrid, DesignCaptionsAndHints) {
    const GridState& g = designGrid();
    using Array = std::function<const GridElement&(int)>;
    struct Case {
        const char* array;
        int count;
        Array at;
        const char* caption;  // nullptr: the element's number
        const char* hint;
    };
    // The accessor holds the array by reference, which stays valid because the grid is a static.
    const auto of = [](const auto& elements) {
        return [&elements](int i) -> const GridElement& { return elements[i]; };
    };
    const Case cases[] = {
        {"contact buttons", 32, of(g.contactButtons), "", "Состояние входа - Нажато: НР"},
        {"label panels", 32, of(g.labelPanels), "                  ",
         "панель текстового реквизита входа"},
        {"number panels", 32, of(g.numberPanels), nullptr, "панель номера входа"},
        {"signalling cells", 40, of(g.signalCells), "т сиг", "панель сигнализации"},
        {"cell numbers", 40, of(g.cellNumberTexts), "00", ""},
        {"delay cells", 40, of(g.delayCells), " t", "панель задержки"},
        {"delay texts", 40, of(g.delayTexts), "00", ""},
        {"output cells", 40, of(g.outputCells), " МР", "панель выходов"},
        {"module-1 markers", 40, of(g.module1Markers), "1", "Выходы МР №1:"},
        {"module-1 lists", 40, of(g.module1Lists), "", "Выходы МР №1:"},
        {"module-2 markers", 40, of(g.module2Markers), "2", "Выходы МР №2:"},
        {"module-2 lists", 40, of(g.module2Lists), "", "Выходы МР №2:"},
        {"blocking markers", 40, of(g.blockingMarkers), "бл", ""},
        {"output numbers", 16, of(g.outputNumberPanels), nullptr, "панель номера выхода"},
        {"output labels", 16, of(g.outputLabelPanels), "        ",
         "панель текстового реквизита выхода"},
        {"block bodies", 8, of(g.blockBodies), "", "панель функционального блока"},
        {"block symbols", 8, of(g.blockSymbols), "", "тип ФБЛ"},
        {"block numbers", 8, of(g.blockNumberPanels), nullptr, "панель номера ФБЛ"},
        {"source texts", 32, of(g.sourceTexts), "усо", "источник входного сигнала"},
        {"source numbers", 32, of(g.sourceNumberTexts), "00", "Номер входа УСО или номер ФБЛ"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            const GridElement& e = c.at(i);
            // A null caption means the element shows its 1-based number, for example "1" at index
            // 0.
            EXPECT_EQ(e.caption, c.caption ? c.caption : std::to_string(i + 1)) << c.array << i;
            EXPECT_EQ(e.hint, c.hint) << c.array << i;
        }
    }

    // Listed in Heading order, and the trailing spaces are part of the expected captions.
    const char* headings[] = {"Выходы МР",
                              "Дискретные входы МР",
                              "Входы БВК",
                              "Выходы",
                              "МР №1",
                              "Сигнализация            ",
                              "Вн. квит.",
                              "Вход внеш. квитир. ",
                              "Функциональные блоки",
                              "Изм. № устр.",
                              "Задержка,с",
                              "МР №2"};
    for (int h = 0; h < design::kHeadingCount; ++h) {
        EXPECT_EQ(g.headings[h].caption, headings[h]) << g.headings[h].name;
    }

    struct Control {
        StripControl control;
        const char* caption;
        const char* hint;
    };
    const Control controls[] = {
        {StripControl::Label2, "Устр. №", ""},
        {StripControl::Label5, " Исполнение", ""},
        {StripControl::Edit1, "00", "1-я часть кода исполнения"},
        {StripControl::Edit2, "00", "2-я часть кода исполнения"},
        {StripControl::Button2, "Создать конфигурацию", ""},
        {StripControl::PVnKvit, "", "Кнопка внешнего квитирования"},
        {StripControl::EditText, "", "ввод текстового реквизита выхода"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(g.control(c.control).caption, c.caption) << g.control(c.control).name;
        EXPECT_EQ(g.control(c.control).hint, c.hint) << g.control(c.control).name;
    }
}

// Before any configuration the grid shows no panel, and of the strip only what needs no scheme.
TEST(DesignGrid, StartsWithNothingShownButTheStrip) {
    const GridState& g = designGrid();
    // Apart from the strip controls, every element is hidden at design except texts inside signal
    // cells, delay cells and block bodies. The output cell's texts are included and must be
    // hidden.
    forEachElement(g, [&](GridArray array, int, const GridElement& e) {
        const bool insideCell = e.host == GridHost::SignalCell || e.host == GridHost::DelayCell ||
                                e.host == GridHost::BlockBody;
        if (array == GridArray::Controls || insideCell) return;
        EXPECT_FALSE(e.visible) << e.name;
    });
    // Texts inside cells and bodies follow their cell; the output cell's texts are shown by the
    // output drawing.
    EXPECT_TRUE(g.cellNumberTexts[0].visible);
    EXPECT_TRUE(g.delayTexts[39].visible);
    EXPECT_TRUE(g.blockNumberPanels[0].visible);
    EXPECT_FALSE(g.module1Markers[0].visible);

    for (const auto c : {StripControl::Label2, StripControl::CBoxUstr, StripControl::Label5,
                         StripControl::Edit1, StripControl::Edit2, StripControl::Button2}) {
        EXPECT_TRUE(g.control(c).visible) << g.control(c).name;
    }
    for (const auto c : {StripControl::PVnKvit, StripControl::CBoxUstrZ, StripControl::EditNUstrZ,
                         StripControl::EditText}) {
        EXPECT_FALSE(g.control(c).visible) << g.control(c).name;
    }
    // Both combo boxes start with caption "1".
    EXPECT_EQ(g.control(StripControl::CBoxUstr).caption, "1");
    EXPECT_EQ(g.control(StripControl::CBoxUstrZ).caption, "1");
    // Slot 5's contact button is the only one checked here, and it starts pressed.
    EXPECT_TRUE(g.contactButtons[5].down);
}

TEST(DesignGrid, DesignColours) {
    const GridState& g = designGrid();
    struct Case {
        const GridElement& element;
        Rgb text;
        Rgb background;
    };
    // Input rows 0..23 use blue and relay-input rows 24..31 olive. Output elements use maroon,
    // input-side lines olive and output-side lines maroon.
    const Case cases[] = {
        {g.numberPanels[23], colour::kBlue, colour::kButtonFace},
        {g.numberPanels[24], colour::kOlive, colour::kButtonFace},
        {g.labelPanels[0], colour::kBlue, colour::kButtonFace},
        {g.labelPanels[31], colour::kOlive, colour::kButtonFace},
        {g.outputNumberPanels[0], colour::kMaroon, colour::kButtonFace},
        {g.outputLabelPanels[15], colour::kMaroon, colour::kButtonFace},
        {g.cellNumberTexts[0], colour::kBlack, colour::kWhite},
        {g.module1Markers[0], colour::kBlack, colour::kSilver},
        {g.module2Lists[0], colour::kBlack, colour::kWhite},
        {g.tapDots[0], colour::kOlive, colour::kOlive},
        {g.inputCircles[0], colour::kOlive, colour::kWhite},
        {g.rowLines[0], colour::kOlive, colour::kOlive},
        {g.outputStubs[0], colour::kMaroon, colour::kMaroon},
        {g.inputBus(GridPanel::PanDv), colour::kOlive, colour::kOlive},
        {g.outputBus(GridPanel::PanFB), colour::kMaroon, colour::kMaroon},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.textColour, c.text) << c.element.name;
        EXPECT_EQ(c.element.background, c.background) << c.element.name;
    }
    // Only the first input number panel and the first output number panel are checked for bold.
    EXPECT_TRUE(g.numberPanels[0].bold);
    EXPECT_TRUE(g.outputNumberPanels[0].bold);
}

}  // namespace
}  // namespace dun7
