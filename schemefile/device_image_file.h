#pragma once

#include <array>
#include <cstdint>

#include "model/records.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7 {

// The image a device holds once the scheme of this file was written to it: the file's image
// with the header's device byte in place of its byte 204, as opening the file and sending it
// leaves it.
[[nodiscard]] std::array<std::uint8_t, kImageSize> deviceImageOf(
    const SchemeFileContents& contents);

}  // namespace dun7
