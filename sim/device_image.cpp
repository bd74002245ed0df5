#include "sim/device_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace dun7::sim {

namespace {

// A scheme file: 4 header bytes (0, codePart1, codePart2, device byte), the image, then the
// labels (10 bytes per input and 16 output labels), so never shorter than this.
constexpr std::size_t kSchemeHeaderSize = 4;
constexpr std::size_t kSchemeLabelsMin = 10 * 8 + 160;

}  // namespace

Image blankImage(int address) {
    Image image{};
    image[kDeviceByteOffset] = withAddress(0, address);
    return image;
}

std::variant<LoadedImage, std::string> loadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read " + path;

    LoadedImage loaded;
    if (bytes.size() == kImageSize) {
        std::copy(bytes.begin(), bytes.end(), loaded.image.begin());
        return loaded;
    }
    if (bytes.size() < kSchemeHeaderSize + kImageSize + kSchemeLabelsMin) {
        return path + ": neither a 205-byte image nor a scheme file (" +
               std::to_string(bytes.size()) + " bytes)";
    }
    auto imageStart = bytes.begin() + kSchemeHeaderSize;
    std::copy(imageStart, imageStart + kImageSize, loaded.image.begin());
    loaded.image[kDeviceByteOffset] = bytes[3];
    loaded.variant = VariantCode{bytes[1], bytes[2]};
    return loaded;
}

std::optional<std::string> saveImageFile(const std::string& path, const Image& image) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + temporary;
        out.write(reinterpret_cast<const char*>(image.data()), image.size());
        out.flush();
        if (!out) return "cannot write " + temporary;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return "cannot replace " + path + ": " + reason;
    }
    return std::nullopt;
}

}  // namespace dun7::sim
