/*
 * Loads a device image from either a raw image file or a scheme file, and saves an image back as a
 * raw file. loadImageFile reads a regular file of exactly kImageSize bytes as raw, leaving the
 * variant empty. Any other path goes to the scheme reader, whose contents supply both the image
 * and the variant code. Failures come back as text rather than exceptions. Saving hands the bytes
 * to replaceFileContents.
 */
#include "sim/device_image.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/durable_file.h"
#include "schemefile/device_image_file.h"
#include "schemefile/regular_file.h"
#include "schemefile/scheme_file_reader.h"

namespace dun7::sim {

namespace {

// What the device keeps as its state is the bare image, so a file of exactly that size is one;
// anything else must be a scheme file.
bool isRawImage(const std::string& path) {
    // The error_code overload keeps a missing or unreadable file from throwing; such a file simply
    // fails the size test.
    std::error_code error;
    return regularFileKind(path) == FileKind::Regular &&
           std::filesystem::file_size(path, error) == kImageSize && !error;
}

std::variant<LoadedImage, std::string> loadRawImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    LoadedImage loaded;
    in.read(reinterpret_cast<char*>(loaded.image.data()),
            static_cast<std::streamsize>(loaded.image.size()));
    // A file that shrank after the size check is reported as a read failure rather than returned
    // partly zeroed.
    if (in.gcount() != static_cast<std::streamsize>(loaded.image.size())) {
        return "cannot read " + path;
    }
    return loaded;
}

std::string sizeOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size only decorates the error message, so "?" stands in when it cannot be read.
    return error ? std::string("?") : std::to_string(size);
}

}  // namespace

Image blankImage(int address) {
    Image image{};
    // All other device-byte bits start at zero; for example, address 3 gives the byte 0x02.
    image[kDeviceByteOffset] = withAddress(0, address);
    return image;
}

std::variant<LoadedImage, std::string> loadImageFile(const std::string& path) {
    if (isRawImage(path)) return loadRawImage(path);

    SchemeReadResult read = readSchemeFile(path);
    switch (read.status) {
        case SchemeReadStatus::Ok:
            break;
        case SchemeReadStatus::CannotOpen:
            return "cannot open " + path;
        case SchemeReadStatus::Folder:
            return "cannot open " + path + ": a folder";
        case SchemeReadStatus::NotSchemeFile:
            return path + ": neither a " + std::to_string(kImageSize) +
                   "-byte image nor a scheme file (" + sizeOf(path) + " bytes)";
    }
    // contents is dereferenced only after the Ok case has fallen out of the switch.
    LoadedImage loaded;
    loaded.image = deviceImageOf(*read.contents);
    // Only a scheme file supplies a variant; the caller falls back to its own when the variant is
    // empty.
    loaded.variant = VariantCode{read.contents->codePart1, read.contents->codePart2};
    return loaded;
}

std::optional<std::string> saveImageFile(const std::string& path, const Image& image) {
    if (!replaceFileContents(path, image)) return "cannot replace " + path;
    return std::nullopt;
}

}  // namespace dun7::sim
