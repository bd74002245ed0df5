/*
 * Tests loading and saving of device image files. loadImageFile returns either a LoadedImage,
 * holding the image and an optional variant, or an error string. A plain file of kImageSize bytes
 * loads as an image with no variant. A scheme file loads its image, its variant and the device
 * byte from its header. Files that are neither, and paths that cannot be opened, give errors that
 * name the path. saveImageFile returns an empty result on success, leaves no ".tmp" file behind,
 * and on failure leaves the target in place.
 */
#include "sim/device_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::sim {
namespace {

class ImageFiles : public ::testing::Test {
protected:
    // Each test gets its own folder under the system temp directory, removed again in TearDown.
    void SetUp() override {
        // The random seed and the test name go into the folder name, so tests in one run, or runs
        // with other seeds, do not share files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("dun7sim-image-test-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The ofstream is a temporary, so it is closed and flushed at the end of its statement, before
    // the path is returned and loaded.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(ImageFiles, RawImageCarriesNoVariant) {
    // Every byte but the device byte is 0x11. The expected address is computed from the loaded
    // byte, so the check passes only if 0x04 came back exactly as written.
    std::vector<std::uint8_t> bytes(kImageSize, 0x11);
    bytes[kDeviceByteOffset] = 0x04;
    auto loaded = loadImageFile(write("raw.bin", bytes));
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    EXPECT_EQ(addressOfDeviceByte(std::get<LoadedImage>(loaded).image[kDeviceByteOffset]), 5);
    EXPECT_FALSE(std::get<LoadedImage>(loaded).variant);
}

TEST_F(ImageFiles, SchemeFileGivesImageVariantAndHeaderDeviceByte) {
    // The image is filled with its own indices, so a shifted or misplaced copy would show. The
    // device byte must still come out as the 0x25 given to blankScheme, not as its index.
    SchemeFileContents file = dun7::test::blankScheme(6, 6, 0x25);
    for (std::size_t i = 0; i < kImageSize; ++i) file.image[i] = static_cast<std::uint8_t>(i);
    auto loaded = loadImageFile(write("scheme.dun", encodeSchemeFile(file)));
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    const LoadedImage& image = std::get<LoadedImage>(loaded);
    ASSERT_TRUE(image.variant);
    EXPECT_EQ(image.variant->codePart1, 6);
    EXPECT_EQ(image.variant->codePart2, 6);
    EXPECT_EQ(image.image[0], 0);
    EXPECT_EQ(image.image[203], 203);
    EXPECT_EQ(image.image[kDeviceByteOffset], 0x25);
}

// Each of these would give the device a configuration no programmer wrote, or keep it from
// ever starting; the device names the file instead.
TEST_F(ImageFiles, RefusesWhatIsNeitherImageNorSchemeFile) {
    // Dropping one byte makes the error quote 688 bytes, one fewer than the full encoding, so the
    // loader reports the size it actually read.
    std::vector<std::uint8_t> truncated = encodeSchemeFile(dun7::test::blankScheme(24, 8));
    truncated.resize(truncated.size() - 1);
    std::vector<std::uint8_t> noVariant = encodeSchemeFile(dun7::test::blankScheme(12, 4));
    // Overwriting byte 1 of the header with 13 leaves a file of the right shape whose variant is
    // not one of the family; the case expects "scheme file" in the error.
    noVariant[1] = 13;
    std::filesystem::create_directory(folder_ / "folder.dun");
    // A FIFO has no end of data. Opening one for reading blocks under POSIX until a writer
    // appears, so this case also shows that the loader returns at all.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.dun").c_str(), 0600), 0);

    // Each case gives a label for failure messages, the path to load, and a piece of text the
    // error must contain.
    const struct {
        const char* what;
        std::string path;
        std::string error;
    } cases[] = {
        {"too short", write("short.bin", std::vector<std::uint8_t>(300)), "(300 bytes)"},
        {"cut short for its variant", write("truncated.dun", truncated), "(688 bytes)"},
        {"no variant of the family", write("novariant.dun", noVariant), "scheme file"},
        {"missing", (folder_ / "missing").string(), "cannot open"},
        {"folder", (folder_ / "folder.dun").string(), "cannot open"},
        {"FIFO", (folder_ / "fifo.dun").string(), "cannot open"},
    };
    // Every case must fail, and its error must contain both the path and the case's text.
    for (const auto& c : cases) {
        auto loaded = loadImageFile(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.what;
        const std::string& error = std::get<std::string>(loaded);
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// The target already holds 0xEE bytes. Reading back the saved image proves the old file was
// replaced rather than left alone.
TEST_F(ImageFiles, SavedStateReadsBackAndLeavesNoTemporary) {
    Image image = blankImage(7);
    image[10] = 0xAB;
    const std::string path = (folder_ / "state.bin").string();
    write("state.bin", std::vector<std::uint8_t>(kImageSize, 0xEE));
    // saveImageFile returns an error string only on failure, so an empty result means the save
    // worked.
    ASSERT_FALSE(saveImageFile(path, image));
    auto loaded = loadImageFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    EXPECT_EQ(std::get<LoadedImage>(loaded).image, image);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The error must name the path, the folder must survive, and folder_ must hold exactly one entry,
// so no temporary file was left beside it.
TEST_F(ImageFiles, FailedSaveIsReportedAndChangesNothing) {
    // A folder in the state file's place cannot be replaced.
    const std::filesystem::path path = folder_ / "state.bin";
    std::filesystem::create_directory(path);
    const auto error = saveImageFile(path.string(), blankImage(2));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace dun7::sim
