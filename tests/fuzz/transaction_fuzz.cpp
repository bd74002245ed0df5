// The read and write commands against a device whose every reply comes from the fuzzer: the
// transaction engine takes the replies to identify, image read, write and confirmation apart,
// and the scheme is built and checked from whatever gets through. Replies are described as records
// so that the fuzzer can reach past the CRC check:
//   [flags] [length] [length bytes]
//   flags bit 0: append the correct CRC; bit 1: hand the frame out as one piece (otherwise
//   header and rest, as a device's reply arrives); bit 2: a silent line instead.
// The first byte sets the attempt counts (small, so that a run stays short).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fake_link.h"
#include "fuzz_support.h"
#include "link/com_port_class.h"
#include "link/crc16.h"
#include "transfer/device_transfer.h"
#include "transfer/headless_transfer_window.h"

namespace {

using dun7::test::Bytes;

void queueReplies(dun7::test::ScriptedPort& port, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t flags = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        Bytes frame(data + at + 2, data + at + 2 + length);
        at += 2 + length;
        if (flags & 4) {
            port.replies.emplace_back();
            continue;
        }
        if (flags & 1) frame = dun7::test::withCrc(std::move(frame));
        if (flags & 2) {
            port.replies.push_back(std::move(frame));
        } else {
            dun7::test::queueReply(port, frame);
        }
    }
}

// Every frame the programmer sends is one of its own requests, whole and with a correct CRC.
void checkRequests(const dun7::test::ScriptedPort& port) {
    for (const Bytes& frame : port.writes) {
        FUZZ_CHECK(frame.size() == 4 || frame.size() == 209);
        FUZZ_CHECK(dun7::crc16(frame.size() - 2, frame.data()) ==
                   (frame[frame.size() - 2] | frame[frame.size() - 1] << 8));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    dun7::test::FakeClock clock;
    dun7::test::ScriptedPort port;
    port.clock = &clock;
    dun7::fuzz::YesUi ui;
    dun7::TComPortClass link(port, clock, ui);
    link.stage1Attempts = 1 + (data[0] & 3);
    link.stage2Attempts = 1 + ((data[0] >> 2) & 3);
    queueReplies(port, data + 1, size - 1);

    const int lineIndex = (data[0] >> 4) & 1;
    dun7::HeadlessTransferWindow window;
    dun7::DeviceTransfer transfer(link, ui, window);

    const dun7::TransferResult read = transfer.InPortClick(lineIndex, {12, 4});
    checkRequests(port);
    FUZZ_CHECK((read.outcome == dun7::TransferOutcome::LinkFailed) == (read.linkResult != 0));
    FUZZ_CHECK((read.outcome == dun7::TransferOutcome::Completed) == window.read.has_value());
    if (!window.read) return 0;
    // What the check leaves is something no request misses.
    FUZZ_CHECK(window.read->checked.scheme.deviceIndex <= dun7::kLastDeviceIndex);
    window.toSend = dun7::SchemeToSend{window.read->checked.scheme, read.lineIndex, false};

    const std::size_t writesBefore = port.writes.size();
    const dun7::TransferResult write = transfer.OutPortClick(1);
    checkRequests(port);
    FUZZ_CHECK((write.outcome == dun7::TransferOutcome::LinkFailed) == (write.linkResult != 0));
    if (write.outcome == dun7::TransferOutcome::Completed) {
        // The image went out exactly once: a write is never repeated, whatever came back.
        int imageFrames = 0;
        for (std::size_t i = writesBefore; i < port.writes.size(); ++i) {
            imageFrames += port.writes[i].size() == 209 ? 1 : 0;
        }
        FUZZ_CHECK(imageFrames == 1);
    }
    return 0;
}
