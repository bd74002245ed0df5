/*
 * Checks a device write by reading the image back over the session's link and comparing it with
 * the image sent. A link failure is reported through the session UI and returns kExitLink. A match
 * prints the fingerprint and returns kExitDone. Otherwise it lists the differences, as scheme
 * fields through schemeDifferences or, when no field differs, as raw bytes, and returns
 * kExitVerify.
 */
#include "cli/write_verify.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/scheme_diff.h"
#include "model/fingerprint.h"
#include "transfer/image_read_back.h"

namespace dun7::ctl {

namespace {

// Copies the file with its image replaced, and takes deviceByte from that image so the device
// number and acknowledgement bit are compared as sent and as read.
SchemeFileContents withImage(const SchemeFileContents& file,
                             const std::array<std::uint8_t, kImageSize>& image) {
    SchemeFileContents contents = file;
    contents.image = image;
    contents.deviceByte = image[kDeviceByteOffset];
    return contents;
}

// Bytes that differ although nothing the device or the grid reads does (fill, unused bits).
std::vector<std::string> byteDifferences(const std::array<std::uint8_t, kImageSize>& sent,
                                         const std::array<std::uint8_t, kImageSize>& stored) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        if (sent[i] == stored[i]) continue;
        char line[64];
        // The byte index is printed in decimal and the values in hex, e.g. "байт образа 12: 0A ->
        // 0B".
        std::snprintf(line, sizeof line, "байт образа %zu: %02X -> %02X", i, sent[i], stored[i]);
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

int verifyWrittenImage(DeviceSession& session, Clock& clock, int deviceIndex, const Image& sent,
                       const SchemeFileContents& file, Io io) {
    const int device = deviceIndex;
    const ImageReadBack back = readImageBack(session.link(), clock, device);
    // The link error is reported inside its own UI step, closed as failed.
    if (back.linkResult != kLinkOk) {
        session.ui().beginStep();
        session.link().reportLinkError(device, back.linkResult);
        session.ui().endStep(true);
        return kExitLink;
    }
    if (back.image == sent) {
        io.out << "устройство " << device + 1 << ": записанное совпадает с переданным, отпечаток "
               << configurationFingerprint(back.image) << '\n';
        return kExitDone;
    }
    std::vector<std::string> lines =
        schemeDifferences(withImage(file, sent), withImage(file, back.image));
    // Falls back to raw bytes when the two images differ only where no scheme field reads.
    if (lines.empty()) lines = byteDifferences(sent, back.image);
    // The heading goes to stderr, while the difference lines go to stdout.
    io.err << "dun7ctl: устройство " << device + 1
           << ": записанное отличается от переданного (было -> стало в приборе)\n";
    for (const std::string& line : lines) io.out << line << '\n';
    return kExitVerify;
}

}  // namespace dun7::ctl
