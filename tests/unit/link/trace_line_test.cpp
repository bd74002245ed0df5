#include "link/trace_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fake_link.h"
#include "link/hex_bytes.h"
#include "link/tracing_serial_port.h"

namespace dun7::test {
namespace {

Bytes imageReply() {
    Bytes frame{0x01, 68, 205};
    frame.resize(3 + 205, 0x41);
    return withCrc(frame);
}

// What a person reads about each frame. Requests carry no byte count, so a write request whose
// image starts with 0xFF is whole; replies do, except the echoes and the exception replies.
TEST(FrameSummary, NamesAddressFunctionLengthAndCrc) {
    Bytes writeRequest{0x02, 69};
    writeRequest.resize(2 + 205, 0xFF);
    Bytes badCrc = withCrc({0x01, 17, 3, 0x0C, 0x04, 0x00});
    badCrc.back() ^= 0x01;
    Bytes extra = withCrc({0x01, 17, 3, 0x0C, 0x04, 0x00});
    extra.push_back(0x00);
    const Bytes image = imageReply();

    struct Case {
        FrameKind kind;
        Bytes frame;
        std::string summary;
    } cases[] = {
        {FrameKind::Request,
         {0x01, 0x11, 0xC0, 0x2C},
         "адрес 1, идентификация (17), 4 байт, CRC ok"},
        {FrameKind::Request,
         {0x01, 0x11, 0xC0, 0x2D},
         "адрес 1, идентификация (17), 4 байт, CRC bad"},
        {FrameKind::Request, withCrc(writeRequest),
         "адрес 2, запись образа (69), 209 байт, CRC ok"},
        {FrameKind::Request, withCrc({0x00, 70, 7, 3, 14, 13, 12}),
         "адрес 0 (всем), часы (70), 9 байт, CRC ok"},
        {FrameKind::Request, withCrc({0x05, 68}), "адрес 5, чтение образа (68), 4 байт, CRC ok"},
        {FrameKind::Request, withCrc({0x01, 3, 0, 0, 0, 1}), "адрес 1, функция 3, 8 байт, CRC ok"},
        {FrameKind::Request,
         {0x01, 0x11, 0xC0},
         "адрес 1, идентификация (17), 3 байт, неполный запрос"},
        {FrameKind::Reply, withCrc({0x01, 17, 3, 0x0C, 0x04, 0x00}),
         "адрес 1, идентификация (17), 8 байт, CRC ok"},
        {FrameKind::Reply, badCrc, "адрес 1, идентификация (17), 8 байт, CRC bad"},
        {FrameKind::Reply, extra, "адрес 1, идентификация (17), 9 байт, CRC ok, лишних байт 1"},
        {FrameKind::Reply, image, "адрес 1, чтение образа (68), 210 байт, CRC ok"},
        {FrameKind::Reply, Bytes(image.begin(), image.begin() + 100),
         "адрес 1, чтение образа (68), 100 байт, неполный ответ"},
        {FrameKind::Reply, {0x01, 17, 3}, "адрес 1, идентификация (17), 3 байт, неполный ответ"},
        {FrameKind::Reply, {0x07}, "адрес 7, 1 байт, неполный ответ"},
        // The confirmation repeats its request: byte 2 is the CRC, not a count.
        {FrameKind::Reply, withCrc({0x01, 14}), "адрес 1, подтверждение (14), 4 байт, CRC ok"},
        {FrameKind::Reply, withCrc({0x01, 0x8E, 6}),
         "адрес 1, подтверждение (14), исключение 6, 5 байт, CRC ok"},
        // The link reads no further than an exception's code.
        {FrameKind::Reply,
         {0x01, 0x8E, 6},
         "адрес 1, подтверждение (14), исключение 6, 3 байт, неполный ответ"},
        {FrameKind::Reply, withCrc({0x01, 0x83, 1}),
         "адрес 1, функция 3, исключение 1, 5 байт, CRC ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(frameSummary(c.kind, c.frame.data(), c.frame.size()), c.summary);
    }
}

TEST(TraceLine, TimeSummaryNoteThenTheBytesLast) {
    const Bytes identify{0x01, 0x11, 0xC0, 0x2C};
    EXPECT_EQ(traceLine(25'499, true, FrameKind::Request, identify.data(), identify.size(), ""),
              "     25.4 ms -> адрес 1, идентификация (17), 4 байт, CRC ok  01 11 C0 2C");
    EXPECT_EQ(
        traceLine(1'234'567'890, false, FrameKind::Request, identify.data(), 3, " (discarded)"),
        "1234567.8 ms <- адрес 1, идентификация (17), 3 байт, неполный запрос (discarded)  "
        "01 11 C0");
    EXPECT_EQ(traceLine(0, false, FrameKind::Reply, nullptr, 0, " (ошибка порта: сбой)"),
              "      0.0 ms <- ничего не принято (ошибка порта: сбой)");
}

// The engine reads a reply in pieces; the trace shows it as one line, timed when it began to
// come, as soon as the reply is whole (an echo is as long as its request), else when the
// exchange moves on. A wait that brings nothing and a port that fails have lines of their own.
TEST(TracingSerialPort, WritesEachReplyAsOneTimedLine) {
    ScriptedPort port;
    std::ostringstream out;
    std::int64_t now = 5'000'000;
    TracingSerialPort trace(port, out, [&now] { return now; });
    const Bytes identify = withCrc({0x01, 17});
    const Bytes reply = withCrc({0x01, 17, 3, 0x0C, 0x04, 0x00});
    const Bytes confirm = withCrc({0x01, 14});
    std::uint8_t buffer[16];
    std::string expected;

    now += 1'500;
    trace.write(identify.data(), identify.size());
    queueReply(port, reply);
    now += 20'000;
    trace.read(buffer, 3);
    now += 3'000;
    trace.read(buffer + 3, 5);
    expected += "      1.5 ms -> адрес 1, идентификация (17), 4 байт, CRC ok  01 11 C0 2C\n";
    expected += "     21.5 ms <- адрес 1, идентификация (17), 8 байт, CRC ok  " +
                hexBytes(reply.data(), reply.size()) + "\n";
    EXPECT_EQ(out.str(), expected);

    trace.write(confirm.data(), confirm.size());
    queueReply(port, confirm);
    trace.read(buffer, 3);
    trace.read(buffer + 3, 1);
    const std::string confirmLine = "адрес 1, подтверждение (14), 4 байт, CRC ok  " +
                                    hexBytes(confirm.data(), confirm.size()) + "\n";
    expected += "     24.5 ms -> " + confirmLine + "     24.5 ms <- " + confirmLine;
    EXPECT_EQ(out.str(), expected);

    // The link reads an exception no further than its code.
    trace.write(confirm.data(), confirm.size());
    port.replies.push_back({0x01, 0x8E, 0x06});
    trace.read(buffer, 3);
    expected += "     24.5 ms -> " + confirmLine;
    EXPECT_EQ(out.str(), expected);
    now += 1'000;
    trace.flushReceived();
    expected +=
        "     24.5 ms <- адрес 1, подтверждение (14), исключение 6, 3 байт, неполный ответ  "
        "01 8E 06\n";
    EXPECT_EQ(out.str(), expected);

    now += 100'000;
    trace.read(buffer, 3);
    port.failRead = true;
    trace.read(buffer, 3);
    expected +=
        "    125.5 ms <- ничего не принято\n"
        "    125.5 ms <- ничего не принято (ошибка порта: read failed)\n";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace dun7::test
