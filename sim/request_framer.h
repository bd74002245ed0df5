#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/virtual_device.h"

namespace dun7::sim {

// Cuts the byte stream of the line into request frames. Requests of the functions the
// programmer uses have fixed lengths (17, 68, 14: 4 bytes; 69: 209; 70: 9); the others end
// where their CRC fits. Bytes that cannot start a frame are dropped one at a time, and a
// silence on the line drops whatever incomplete frame is pending, so garbage or a cut request
// costs at most that one request.
class RequestFramer {
public:
    // Complete frames with a correct CRC, in the order they came.
    std::vector<Frame> feed(const std::uint8_t* bytes, std::size_t count);
    // The line has been quiet long enough that a pending frame will not be completed.
    void lineSilent();

    bool hasPending() const { return !pending_.empty(); }
    // Bytes dropped since the last call, for the trace.
    std::vector<std::uint8_t> takeDiscarded();

private:
    void extract(std::vector<Frame>& frames);
    void emit(std::size_t start, std::size_t length, std::vector<Frame>& frames);
    void discard(std::size_t count);

    std::vector<std::uint8_t> pending_;
    std::vector<std::uint8_t> discarded_;
};

// Length of a request of this function, or 0 when only its CRC tells where it ends.
std::size_t fixedRequestLength(std::uint8_t function);

}  // namespace dun7::sim
