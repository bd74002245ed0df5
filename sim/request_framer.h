#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/virtual_device.h"

namespace dun7::sim {

// When a request counts as ended: as soon as its last byte is in, or only once the line has
// been silent after it (the 3.5 characters of a real line; the caller measures the silence).
enum class FrameEnd { WhenComplete, OnSilence };

// Cuts the byte stream of the line into request frames. Requests of the functions the
// programmer uses have fixed lengths (17, 68, 14: 4 bytes; 69: 209; 70: 9); the others end
// where their CRC fits. Bytes that cannot start a frame are dropped one at a time, and a
// silence on the line drops whatever incomplete frame is pending, so garbage or a cut request
// costs at most that one request. Framed on silence, a request that more bytes follow before
// the silence is no frame of its own: it is dropped, and the bytes after it are framed anew.
class RequestFramer {
public:
    explicit RequestFramer(FrameEnd end = FrameEnd::WhenComplete) : end_(end) {}

    // Complete frames with a correct CRC, in the order they came; none when framed on silence.
    std::vector<Frame> feed(const std::uint8_t* bytes, std::size_t count);
    // The line has been quiet long enough that a pending frame will not be completed. Returns
    // the request that the silence ends, when framed on silence.
    std::vector<Frame> lineSilent();

    // Bytes are waiting for a silence: an incomplete frame, or a request not yet ended.
    bool hasPending() const { return !pending_.empty() || !ended_.empty(); }
    // Bytes dropped since the last call, for the trace.
    std::vector<std::uint8_t> takeDiscarded();

private:
    void extract(std::vector<Frame>& frames);
    void emit(std::size_t start, std::size_t length, std::vector<Frame>& frames);
    void discard(std::size_t count);

    FrameEnd end_;
    std::vector<std::uint8_t> pending_;
    // Framed on silence: requests complete, waiting for the silence after them.
    std::vector<Frame> ended_;
    std::vector<std::uint8_t> discarded_;
};

// Length of a request of this function, or 0 when only its CRC tells where it ends.
std::size_t fixedRequestLength(std::uint8_t function);

}  // namespace dun7::sim
