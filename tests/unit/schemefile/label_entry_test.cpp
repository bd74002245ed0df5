#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "schemefile/label_entry.h"
#include "schemefile/windows1251.h"

namespace dun7 {
namespace {

struct LabelCase {
    const char* name;
    std::string text;  // UTF-8, as the grid holds it
    LabelEntry entry;  // as the file stores it
    std::string readBack;
};

// ctest lists each case by its name rather than by a dump of the struct's bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelEntryTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelEntryTest, EncodesAndReadsBack) {
    const LabelCase& c = GetParam();
    const LabelEntry entry = encodeLabel(c.text);
    EXPECT_EQ(entry, c.entry);
    EXPECT_EQ(decodeLabel(entry), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelEntryTest,
    testing::Values(
        LabelCase{"short", "abc", {0x61, 0x62, 0x63, 0, ' ', ' ', ' ', ' ', ' ', ' '}, "abc"},
        LabelCase{"tenCharacters",
                  "0123456789",
                  {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'},
                  "0123456789"},
        LabelCase{"empty", "", {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, ""},
        LabelCase{"tenBlanks",
                  "          ",
                  {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                  "          "},
        // Eleven characters, twenty bytes of UTF-8: the limit counts characters.
        LabelCase{"cyrillicElevenCut",
                  "Насос №2 Ёя",
                  {0xCD, 0xE0, 0xF1, 0xEE, 0xF1, ' ', 0xB9, '2', ' ', 0xA8},
                  "Насос №2 Ё"},
        LabelCase{
            "cyrillicShort", "Щит", {0xD9, 0xE8, 0xF2, 0, ' ', ' ', ' ', ' ', ' ', ' '}, "Щит"},
        LabelCase{"elevenCut",
                  "ABCDEFGHIJK",
                  {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
                  "ABCDEFGHIJ"},
        // Characters the code page lacks, and a broken UTF-8 byte, each become one '?'.
        LabelCase{"unmappable",
                  "a\xCE\xA9\xFF"
                  "b",
                  {'a', '?', '?', 'b', 0, ' ', ' ', ' ', ' ', ' '},
                  "a??b"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(LabelEntry, ReadingStopsAtTheFirstZeroByte) {
    const LabelEntry entry = {'a', 'b', 0, 'c', 'd', 0, 'e', 'f', 'g', 'h'};
    EXPECT_EQ(decodeLabel(entry), "ab");
}

// What follows the ending zero is no part of the text, but comes back when given to the encoder;
// padding of the wrong length for the text is not written.
TEST(LabelEntry, PaddingAfterTheEndingZeroComesBack) {
    const LabelEntry entry = {'a', 'b', 0, 'c', 'd', 0, 'e', 'f', ' ', 0xFF};
    const std::vector<std::uint8_t> padding = labelPadding(entry);
    EXPECT_EQ(padding, (std::vector<std::uint8_t>{'c', 'd', 0, 'e', 'f', ' ', 0xFF}));
    EXPECT_EQ(encodeLabel(decodeLabel(entry), padding), entry);

    EXPECT_TRUE(labelPadding(encodeLabel("ab")).empty());
    EXPECT_TRUE(labelPadding(encodeLabel("0123456789")).empty());
    EXPECT_TRUE(labelPadding(encodeLabel("012345678")).empty());
    EXPECT_EQ(encodeLabel("abc", padding), encodeLabel("abc"));
}

TEST(Windows1251, EveryByteSurvivesTheRoundTripThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(unicodeToWindows1251(windows1251ToUnicode(byte)), byte) << "byte " << b;
    }
    // A few that are easy to get wrong in the upper half.
    EXPECT_EQ(windows1251ToUnicode(0x88), U'€');
    EXPECT_EQ(windows1251ToUnicode(0xB9), U'№');
    EXPECT_EQ(windows1251ToUnicode(0xA8), U'Ё');
    EXPECT_EQ(windows1251ToUnicode(0xB8), U'ё');
    EXPECT_EQ(windows1251ToUnicode(0xFF), U'я');
}

}  // namespace
}  // namespace dun7
