#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/virtual_device.h"

namespace dun7::sim::test {

// A request or reply frame with its CRC appended.
inline Frame framed(std::initializer_list<std::uint8_t> head,
                    const std::vector<std::uint8_t>& tail = {}) {
    Frame frame(head);
    frame.insert(frame.end(), tail.begin(), tail.end());
    appendCrc(frame);
    return frame;
}

}  // namespace dun7::sim::test
