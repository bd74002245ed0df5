#pragma once

#include <cstddef>
#include <cstdint>

namespace dun7 {

// CRC-16 of the Modbus protocol (initial 0xFFFF, reflected polynomial 0xA001). Frames carry it
// low byte first.
std::uint16_t crc16(std::size_t count, const std::uint8_t* bytes);

}  // namespace dun7
