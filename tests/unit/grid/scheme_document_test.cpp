#include "model/scheme_document.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "grid/grid_projection.h"
#include "model/grid_geometry.h"
#include "model/refusal.h"
#include "model/scheme_editing.h"
#include "model/scheme_image.h"

namespace dun7 {
namespace {

// A session at the editor without a window: create 12/4, program input 3 and function block 1,
// hand input 3's cell to the block, and look at what the grid shows and what a save would send.
TEST(SchemeDocumentSession, EditsShowOnTheGridAndInTheSavedImage) {
    SchemeDocument document;
    ASSERT_FALSE(document.create({12, 4}).has_value());

    // Input 3 (slot 2): alarm on cell 5, a delay of 3 x 10 s, outputs 1 and 3 of "МР №1"
    // with blocking, a label, processing on and a normally open contact.
    document.select(Selection{2, -1, -1});
    const std::variant<int, Refusal> row = signallingRow(document.scheme(), document.selection());
    ASSERT_EQ(row, (std::variant<int, Refusal>(2)));
    EXPECT_TRUE(document.apply(setSignalling(document.scheme(), 2, SignalType::Alarm, 5)).empty());
    EXPECT_TRUE(document.apply(setDelay(document.scheme(), 2, 10, 3)).empty());
    document.apply(setOutputs(document.scheme(), 2, 0x05, 0x00, true));
    document.apply(setInputLabel(document.scheme(), 2, "Насос №1", true));
    document.apply(setNormallyOpen(document.scheme(), 2, true));

    // Function block 1: AND of input 3 and inverted input 16; the command moves the
    // selection from the input to the block.
    const BlockChoice choice = chooseBlock(document.scheme(), document.selection());
    document.select(choice.selection);
    ASSERT_EQ(document.selection(), (Selection{-1, 0, -1}));
    std::array<BlockInputEntry, kBlockInputCount> inputs{};
    inputs[0] = {true, false, 3, true};
    inputs[1] = {false, false, 16, true};
    EXPECT_TRUE(document.apply(setBlock(document.scheme(), 0, BlockType::And, inputs)).empty());

    // The block's output takes cell 5 as a warning; input 3 loses its signalling.
    EXPECT_TRUE(
        document.apply(setSignalling(document.scheme(), kFirstBlockRow, SignalType::Warning, 5))
            .empty());
    document.apply(setDeviceIndex(document.scheme(), 4));

    // A refused command changes nothing on the grid or in the image.
    const Scheme edited = document.scheme();
    EXPECT_EQ(
        document.refuse(std::get<Refusal>(labelInput(document.scheme(), document.selection()))),
        Refusal::NoInputSelected);
    EXPECT_EQ(document.scheme(), edited);
    EXPECT_TRUE(document.modified());

    const GridState grid = project(document.scheme(), document.selection());
    EXPECT_FALSE(grid.signalCells[2].visible);
    EXPECT_TRUE(grid.signalCells[kFirstBlockRow].visible);
    EXPECT_EQ(grid.signalCells[kFirstBlockRow].caption, "пред.");
    EXPECT_EQ(grid.cellNumberTexts[kFirstBlockRow].caption, "5");
    EXPECT_TRUE(grid.delayCells[2].visible);
    EXPECT_TRUE(grid.outputCells[2].visible);
    EXPECT_EQ(grid.labelPanels[2].caption, "Насос №1");
    EXPECT_TRUE(grid.contactButtons[2].down);
    EXPECT_TRUE(grid.contactButtons[2].enabled);
    EXPECT_TRUE(grid.blockBodies[0].visible);
    EXPECT_EQ(grid.blockSymbols[0].picture, GridPicture::AndSymbol);
    EXPECT_FALSE(grid.blockBodies[1].visible);
    EXPECT_EQ(grid.blockNumberPanels[0].background, colour::kAqua);
    EXPECT_EQ(grid.numberPanels[2].background, colour::kButtonFace);

    Image expected{};
    // Input 3: only the contact bit of its signalling is left; outputs 1 and 3; blocking,
    // tens of seconds, 3 units.
    const std::array<std::uint8_t, 4> input3{0x20, 0x05, 0x00, 0xC3};
    for (std::size_t k = 0; k < input3.size(); ++k) expected[8 + k] = input3[k];
    // Block 1 after the 16 input records: AND, direct input 3, inverted input 16, warning on
    // cell 5.
    const std::array<std::uint8_t, 9> block1{0x01, 0x83, 0x10, 0, 0, 0x45, 0, 0, 0};
    for (std::size_t k = 0; k < block1.size(); ++k) expected[64 + k] = block1[k];
    expected[kProcessingMaskOffset] = 0x04;  // input 3
    expected[kDeviceByteOffset] = 0x04;      // device 5
    EXPECT_EQ(imageOf(document.scheme()), expected);

    document.markSaved("насосная.dun");
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(imageOf(document.scheme()), expected);
}

}  // namespace
}  // namespace dun7
