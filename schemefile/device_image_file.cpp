/*
 * Copies the file's image and puts the header's device byte at kDeviceByteOffset.
 */
#include "schemefile/device_image_file.h"

namespace dun7 {

std::array<std::uint8_t, kImageSize> deviceImageOf(const SchemeFileContents& contents) {
    std::array<std::uint8_t, kImageSize> image = contents.image;
    image[kDeviceByteOffset] = contents.deviceByte;
    return image;
}

}  // namespace dun7
