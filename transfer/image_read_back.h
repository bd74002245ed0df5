#pragma once

#include <array>
#include <cstdint>

#include "link/clock.h"
#include "link/com_port_class.h"
#include "model/records.h"

namespace dun7 {

// What a device holds, read back after a write to prove what it stored.
struct [[nodiscard]] ImageReadBack {
    int linkResult = kLinkOk;  // code of the transaction that failed; kLinkOk with the image
    std::array<std::uint8_t, kImageSize> image{};
};

// How long a device may take to store a written image before it answers a read again, and how
// often it is asked meanwhile.
inline constexpr std::int64_t kStoreWaitMs = 5000;
inline constexpr std::int64_t kStorePollMs = 100;

// Reads device deviceIndex's image (function 68). While the device is still storing a written
// image it answers "busy" (exception 6); the read is then repeated until kStoreWaitMs have
// passed. A reply whose byte count is not an image's counts as a foreign reply.
ImageReadBack readImageBack(TComPortClass& link, Clock& clock, int deviceIndex);

}  // namespace dun7
