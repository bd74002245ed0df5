/*
 * Builds a one-line readable description of a request or reply frame for the trace, and works out
 * how long a reply should be. frameSummary names the address and function, asks replyLength where
 * a reply's CRC sits, and checks that CRC with crcMatches. A request, an echo or a reply too short
 * to judge is taken to end where its bytes end.
 */
#include "link/frame_summary.h"

#include "link/crc16.h"
#include "link/function_codes.h"

namespace dun7 {

namespace {

// Address, function and the two CRC bytes: nothing shorter is a frame.
constexpr std::size_t kShortestFrame = 4;

// Precondition: length is at least 2 and no more than the bytes that arrived. The CRC covers
// everything before the last two bytes and is compared low byte first.
bool crcMatches(const std::uint8_t* bytes, std::size_t length) {
    const std::uint16_t crc = crc16(length - 2, bytes);
    return bytes[length - 2] == (crc & 0xFF) && bytes[length - 1] == (crc >> 8);
}

}  // namespace

std::size_t replyLength(const std::uint8_t* bytes, std::size_t count) {
    if (count < 3) return 0;
    const std::uint8_t function = bytes[1];
    // An exception reply's third byte is the exception code, not a count, so its length is fixed.
    if (function & kExceptionFlag) return kExceptionReplyLength;
    if (echoesRequest(function)) return 0;
    if (function == kFnWriteMultipleCoils) return kWriteMultipleCoilsReplyLength;
    // Otherwise the third byte counts the data bytes. With address, function, count and two CRC
    // bytes, a count of 4 gives 9.
    return std::size_t{bytes[2]} + 5;
}

std::string functionName(std::uint8_t function) {
    const char* name = nullptr;
    switch (function) {
        case kFnIdentify:
            name = "идентификация";
            break;
        case kFnReadImage:
            name = "чтение образа";
            break;
        case kFnWriteImage:
            name = "запись образа";
            break;
        case kFnConfirmWrite:
            name = "подтверждение";
            break;
        case kFnClockBroadcast:
            name = "часы";
            break;
        default:
            // Codes outside the five this programmer issues get no name and no repeated number in
            // parentheses.
            return "функция " + std::to_string(function);
    }
    return std::string(name) + " (" + std::to_string(function) + ")";
}

std::string frameSummary(FrameKind kind, const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    if (count >= 1) {
        text += "адрес " + std::to_string(bytes[0]);
        // Address 0 is heard by every device on the line.
        if (bytes[0] == 0) text += " (всем)";
        text += ", ";
    }
    if (count >= 2) {
        const std::uint8_t function = bytes[1];
        // Only a reply's function byte is read as carrying the exception flag. In a request, a set
        // 0x80 stays in the number shown.
        const bool exception = kind == FrameKind::Reply && (function & kExceptionFlag);
        text += functionName(exception ? static_cast<std::uint8_t>(function & ~kExceptionFlag)
                                       : function);
        if (exception && count >= 3) text += ", исключение " + std::to_string(bytes[2]);
        text += ", ";
    }
    text += std::to_string(count) + " байт, ";

    // A request, or an echo, is as long as what came.
    const std::size_t intended = kind == FrameKind::Reply ? replyLength(bytes, count) : 0;
    // replyLength returns 0 for an echo or for a reply under three bytes, so those are judged as a
    // whole.
    const std::size_t length = intended != 0 ? intended : count;
    // Example: a reply 01 03 04 with only 6 bytes in all expects 9 and is called incomplete.
    // kShortestFrame also keeps crcMatches from indexing before the buffer.
    if (count < kShortestFrame || count < length) {
        text += kind == FrameKind::Request ? "неполный запрос" : "неполный ответ";
        return text;
    }
    text += crcMatches(bytes, length) ? "CRC ok" : "CRC bad";
    // Bytes past the intended length are counted here but take no part in the CRC.
    if (count > length) text += ", лишних байт " + std::to_string(count - length);
    return text;
}

}  // namespace dun7
