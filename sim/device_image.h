#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace dun7::sim {

// The configuration block a device keeps; byte 204 is its device byte (bits 0-4 device
// number - 1, bit 5 external acknowledgement).
inline constexpr std::size_t kImageSize = 205;
inline constexpr std::size_t kDeviceByteOffset = 204;
using Image = std::array<std::uint8_t, kImageSize>;

// Wire address (device number 1..32) that a device byte carries.
constexpr int addressOfDeviceByte(std::uint8_t deviceByte) {
    return (deviceByte & 0x1F) + 1;
}

// A device byte for `address` that keeps the other bits of `deviceByte`.
constexpr std::uint8_t withAddress(std::uint8_t deviceByte, int address) {
    return static_cast<std::uint8_t>((deviceByte & ~0x1F) | ((address - 1) & 0x1F));
}

// What the device starts with when nothing was loaded: an empty configuration that carries
// the device's own number.
Image blankImage(int address);

struct VariantCode {
    int codePart1 = 12;
    int codePart2 = 4;
};

// An image taken from a file, with the variant code when the file carries one.
struct LoadedImage {
    Image image{};
    std::optional<VariantCode> variant;
};

// Reads a raw 205-byte image or a scheme file (".dun": 4 header bytes, then the image). The
// scheme file's header device byte wins over the image's byte 204, as when the programmer
// opens the file. Returns the error text on failure.
std::variant<LoadedImage, std::string> loadImageFile(const std::string& path);

// Writes the raw image next to `path` and renames it over `path`, so a crash mid-write
// leaves the previous state intact. Returns the error text, or nothing on success.
std::optional<std::string> saveImageFile(const std::string& path, const Image& image);

}  // namespace dun7::sim
