/*
 * Checks the byte layout of saved scheme files and the choice of a save name. encodeSchemeFile and
 * decodeSchemeFile must be inverse both ways: decoded contents encode to the same bytes, and any
 * bytes of the right length decode and re-encode unchanged. The length a file needs follows from
 * its variant's input count, read from the code bytes at offsets 1 and 2: 369 bytes plus ten per
 * input.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/variant.h"
#include "scheme_file_rig.h"
#include "schemefile/save_file_name.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::test {
namespace {

TEST(SchemeFileLayout, DecodesWhatItEncodes) {
    SchemeFileContents contents = blankScheme(12, 4, 0x25);
    putBytes(contents, 0, {0x65, 0x01, 0x00, 0x85});
    contents.image[kProcessingMaskOffset] = 0x81;
    contents.labels.inputs[15] = "Вход №16";
    contents.labels.outputs[15] = "last";

    const Bytes bytes = encodeSchemeFile(contents);
    // 12/4 has 16 inputs, so the file is 369 + 10·16 = 529 bytes.
    ASSERT_EQ(bytes.size(), 369u + 10u * 16u);
    const std::optional<SchemeFileContents> back = decodeSchemeFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->codePart1, 12);
    EXPECT_EQ(back->codePart2, 4);
    EXPECT_EQ(back->deviceByte, 0x25);
    EXPECT_EQ(back->image, contents.image);
    EXPECT_EQ(back->labels.inputs, contents.labels.inputs);
    EXPECT_EQ(back->labels.outputs, contents.labels.outputs);
}

// Whatever a file of its layout's length holds after the header (labels with stray bytes after
// their ending zero included) comes back from its decoded form unchanged.
TEST(SchemeFileLayout, ReencodesAnyFileOfItsLengthByteForByte) {
    // A fixed seed gives the same random bytes on every run.
    std::mt19937 random(7);
    for (const VariantEntry& variant : variantTable()) {
        Bytes bytes(scheme_file::sizeFor(variant.dimensions.inputCount));
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
        bytes[0] = 0;
        bytes[scheme_file::kCodePart1Offset] = static_cast<std::uint8_t>(variant.codePart1);
        bytes[scheme_file::kCodePart2Offset] = static_cast<std::uint8_t>(variant.codePart2);
        const std::optional<SchemeFileContents> decoded = decodeSchemeFile(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(encodeSchemeFile(*decoded), bytes)
            << variant.codePart1 << "/" << variant.codePart2;
    }
}

TEST(SchemeFileLayout, RefusesAFileCutShortOrWithoutAVariantAndIgnoresTrailingBytes) {
    const Bytes whole = encodeSchemeFile(blankScheme(6, 6));
    // 6/6 has 8 inputs: 369 + 80 = 449 bytes.
    ASSERT_EQ(whole.size(), 449u);

    Bytes cut(whole.begin(), whole.end() - 1);
    EXPECT_FALSE(decodeSchemeFile(cut));
    EXPECT_FALSE(decodeSchemeFile(Bytes{0, 6, 6}));
    EXPECT_FALSE(decodeSchemeFile(Bytes{}));
    Bytes noVariant = whole;
    noVariant[2] = 0;  // 6/0 is no variant
    EXPECT_FALSE(decodeSchemeFile(noVariant));
    // Long enough for 6/6 but read as 24/8 it is 240 bytes short.
    Bytes otherVariant = whole;
    // 24/8 has 32 inputs and needs 369 + 320 = 689 bytes.
    otherVariant[1] = 24;
    otherVariant[2] = 8;
    EXPECT_FALSE(decodeSchemeFile(otherVariant));

    Bytes longer = whole;
    // Bytes past the layout are ignored, so the last output label still decodes as the blank
    // scheme's ten blanks.
    longer.resize(1000, 0xEE);
    const std::optional<SchemeFileContents> decoded = decodeSchemeFile(longer);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->labels.outputs[15], "          ");
}

TEST(SchemeSaveName, TakesDunAppendsItToABareNameAndRefusesOtherExtensions) {
    const struct {
        const char* chosen;
        std::optional<std::string> saved;
    } cases[] = {
        {"/home/op/scheme.dun", "/home/op/scheme.dun"},
        {"/home/op/scheme", "/home/op/scheme.dun"},
        {"/home/op/v1.2/scheme", "/home/op/v1.2/scheme.dun"},
        {"C:\\schemes.old\\щит", "C:\\schemes.old\\щит.dun"},
        {"/home/op/a.b.dun", "/home/op/a.b.dun"},
        {"/home/op/scheme.DUN", std::nullopt},
        {"/home/op/scheme.txt", std::nullopt},
        {"/home/op/scheme.dun.bak", std::nullopt},
        {"/home/op/scheme.", std::nullopt},
    };
    // Only a lowercase .dun extension is kept, and a bare name gains .dun. A dot inside a
    // directory name does not count as an extension, while any other or empty extension, .DUN
    // included, gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(schemeSaveName(c.chosen), c.saved) << c.chosen;
}

}  // namespace
}  // namespace dun7::test
