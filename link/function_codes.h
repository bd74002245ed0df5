#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dun7 {

// Function codes of the device protocol that this programmer issues itself.
inline constexpr std::uint8_t kFnIdentify = 17;
inline constexpr std::uint8_t kFnReadImage = 68;
inline constexpr std::uint8_t kFnWriteImage = 69;
inline constexpr std::uint8_t kFnConfirmWrite = 14;
inline constexpr std::uint8_t kFnClockBroadcast = 70;

// Set in the function byte of a reply that carries an exception code instead of data.
inline constexpr std::uint8_t kExceptionFlag = 0x80;

// Every code a request may carry; anything else is refused before the port is touched.
inline constexpr std::array<std::uint8_t, 16> kAllowedFunctions = {1,  2,  3,  4,  5,  6,  14, 15,
                                                                   17, 66, 67, 68, 69, 70, 71, 100};

constexpr bool isAllowedFunction(std::uint8_t function) {
    for (std::uint8_t allowed : kAllowedFunctions) {
        if (allowed == function) return true;
    }
    return false;
}

// Replies whose third byte is no byte count: to 14 and 5 the device echoes the request, the
// reply to 15 is always eight bytes long, and an exception reply is five.
inline constexpr std::uint8_t kFnWriteCoil = 5;
inline constexpr std::uint8_t kFnWriteMultipleCoils = 15;
inline constexpr std::size_t kWriteMultipleCoilsReplyLength = 8;
inline constexpr std::size_t kExceptionReplyLength = 5;

constexpr bool echoesRequest(std::uint8_t function) {
    return function == kFnConfirmWrite || function == kFnWriteCoil;
}

// Requests after which the device stays silent: the write is confirmed separately, and the
// clock broadcast goes to every device at once.
constexpr bool awaitsNoReply(std::uint8_t function) {
    return function == kFnWriteImage || function == kFnClockBroadcast;
}

}  // namespace dun7
