#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dun7 {

// Which side of an exchange a frame belongs to. A request is address, function, the
// function's own payload and the CRC; a reply is address, function, byte count, data and the
// CRC, except the echoes (14 and 5 repeat the request) and the exception replies (address,
// function with 0x80 set, exception code, CRC).
enum class FrameKind { Request, Reply };

// A line a person can read about the frame, for the trace: "адрес 1, идентификация (17),
// 4 байт, CRC ok". What is too short to carry its CRC is called "неполный запрос" or
// "неполный ответ" after whatever of address and function it does hold.
std::string frameSummary(FrameKind kind, const std::uint8_t* bytes, std::size_t count);

// How long a reply is, judged from its first three bytes; 0 when they cannot tell: fewer
// came, or the reply is an echo (14, 5), as long as its request.
std::size_t replyLength(const std::uint8_t* bytes, std::size_t count);

// "идентификация (17)" for the codes this programmer issues, "функция 3" for the others.
std::string functionName(std::uint8_t function);

}  // namespace dun7
