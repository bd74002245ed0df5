#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dun7 {

// "01 11 C0 2C": the bytes of a frame in upper-case hexadecimal, separated by blanks.
std::string hexBytes(const std::uint8_t* bytes, std::size_t count);

}  // namespace dun7
