#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/records.h"

namespace dun7::sim {

// The configuration block a device keeps, as the model lays it out; its device byte carries
// the device number - 1 and the external acknowledgement.
using dun7::kDeviceByteOffset;
using dun7::kImageSize;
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

// Reads a raw image (exactly the image's size) or a scheme file; from a scheme file the device
// takes what writing that scheme would leave in it. Only a regular file is read: a FIFO or a
// terminal named by mistake would hold the device before it ever starts. Returns the error
// text on failure.
std::variant<LoadedImage, std::string> loadImageFile(const std::string& path);

// Replaces `path` with the raw image in one step, so a device stopped mid-write restarts with
// either its previous state or the new one. Returns the error text, or nothing on success.
std::optional<std::string> saveImageFile(const std::string& path, const Image& image);

}  // namespace dun7::sim
