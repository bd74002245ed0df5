#include "sim/device_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dun7::sim {
namespace {

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("dun7sim-image-test-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(ImageFiles, RawImageCarriesNoVariant) {
    std::vector<std::uint8_t> bytes(kImageSize, 0x11);
    bytes[kDeviceByteOffset] = 0x04;
    auto loaded = loadImageFile(write("raw.bin", bytes));
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    EXPECT_EQ(addressOfDeviceByte(std::get<LoadedImage>(loaded).image[kDeviceByteOffset]), 5);
    EXPECT_FALSE(std::get<LoadedImage>(loaded).variant);
}

TEST_F(ImageFiles, SchemeFileGivesImageVariantAndHeaderDeviceByte) {
    // Variant 6/6 has 8 inputs: 4 + 205 + 80 + 160 bytes.
    std::vector<std::uint8_t> bytes(449, 0x20);
    bytes[0] = 0;
    bytes[1] = 6;
    bytes[2] = 6;
    bytes[3] = 0x25;
    for (std::size_t i = 0; i < kImageSize; ++i) bytes[4 + i] = static_cast<std::uint8_t>(i);
    auto loaded = loadImageFile(write("scheme.dun", bytes));
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    const LoadedImage& image = std::get<LoadedImage>(loaded);
    ASSERT_TRUE(image.variant);
    EXPECT_EQ(image.variant->codePart1, 6);
    EXPECT_EQ(image.variant->codePart2, 6);
    EXPECT_EQ(image.image[0], 0);
    EXPECT_EQ(image.image[203], 203);
    EXPECT_EQ(image.image[kDeviceByteOffset], 0x25);
}

TEST_F(ImageFiles, RefusesWhatIsNeitherImageNorSchemeFile) {
    EXPECT_TRUE(std::holds_alternative<std::string>(
        loadImageFile(write("short.bin", std::vector<std::uint8_t>(300)))));
    EXPECT_TRUE(std::holds_alternative<std::string>(loadImageFile((folder_ / "missing").string())));
}

TEST_F(ImageFiles, SavedStateReadsBackAndLeavesNoTemporary) {
    Image image = blankImage(7);
    image[10] = 0xAB;
    const std::string path = (folder_ / "state.bin").string();
    write("state.bin", std::vector<std::uint8_t>(kImageSize, 0xEE));
    ASSERT_FALSE(saveImageFile(path, image));
    auto loaded = loadImageFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    EXPECT_EQ(std::get<LoadedImage>(loaded).image, image);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(ImageFiles, FailedSaveKeepsThePreviousState) {
    const std::string path = write("state.bin", std::vector<std::uint8_t>(kImageSize, 0xEE));
    // The temporary's name is taken by a folder, so it cannot be written.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_TRUE(saveImageFile(path, blankImage(2)));
    auto loaded = loadImageFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedImage>(loaded));
    EXPECT_EQ(std::get<LoadedImage>(loaded).image[0], 0xEE);
}

}  // namespace
}  // namespace dun7::sim
