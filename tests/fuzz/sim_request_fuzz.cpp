// The virtual device's side of the line: arbitrary bytes, cut into pieces as reads deliver them,
// through the request framer into the device. The first bytes choose the device (variant,
// address, kind, fault, whether requests end on a silence); the rest is the line. Whatever comes,
// every frame the framer lets through has a correct CRC, and every reply is a whole frame with a
// correct CRC, unless the device was told to spoil it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "sim/device_image.h"
#include "sim/request_framer.h"
#include "sim/virtual_device.h"

namespace {

constexpr dun7::sim::VariantCode kVariants[] = {{6, 0}, {12, 4}, {24, 8}, {12, 22}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    dun7::sim::DeviceConfig config;
    config.variant = kVariants[data[0] & 3];
    config.foreign = (data[0] & 4) != 0;
    config.kind = (data[0] & 8) ? data[1] : 0;
    config.busyMs = 300;
    const bool spoiling = (data[0] & 0x30) != 0;
    if (spoiling) {
        config.fault = static_cast<dun7::sim::Fault>((data[0] >> 4) & 3);
        config.faultCount = data[1] & 3;
    }
    dun7::sim::VirtualDevice device(config, dun7::sim::blankImage(1 + (data[2] & 31)));
    // Paced, requests end only on a silence.
    dun7::sim::RequestFramer framer((data[2] & 0x20) ? dun7::sim::FrameEnd::OnSilence
                                                     : dun7::sim::FrameEnd::WhenComplete);

    // Each piece: one length byte (bit 7: the line falls silent after it), then the bytes.
    std::int64_t nowMs = 0;
    const auto serve = [&](const std::vector<dun7::sim::Frame>& requests) {
        for (const dun7::sim::Frame& request : requests) {
            FUZZ_CHECK(request.size() >= 4);
            FUZZ_CHECK(dun7::sim::hasValidCrc(request.data(), request.size()));
            const dun7::sim::Frame reply = device.handle(request, nowMs);
            if (!reply.empty() && !spoiling) {
                FUZZ_CHECK(reply.size() >= 4);
                FUZZ_CHECK(dun7::sim::hasValidCrc(reply.data(), reply.size()));
            }
            FUZZ_CHECK(device.address() >= 1 && device.address() <= 32);
        }
    };
    std::size_t at = 3;
    while (at < size) {
        const std::uint8_t head = data[at++];
        const std::size_t length = std::min<std::size_t>(head & 0x7F, size - at);
        serve(framer.feed(data + at, length));
        at += length;
        nowMs += 100;
        if (head & 0x80) serve(framer.lineSilent());
        framer.takeDiscarded();
    }
    return 0;
}
