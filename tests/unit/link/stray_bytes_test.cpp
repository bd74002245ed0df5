// A real line keeps what a read did not take: the rest of a foreign or broken reply waits in
// the input until someone reads or purges it. These cases run the engine on such a line.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fake_link.h"
#include "link/com_port_class.h"
#include "link/function_codes.h"
#include "scripted_ui.h"

namespace dun7::test {
namespace {

// What the device sends for one request: bytes at once, and bytes that arrive only after the
// reader has given up waiting (the tail of a slow reply).
struct Answer {
    Bytes now;
    Bytes late;
};

// Each request makes the device answer with the next scripted answer; the bytes queue up in the
// input like on a serial line, a read takes what it asks for and leaves the rest.
class LinePort : public SerialPort {
public:
    std::deque<Answer> answers;
    std::deque<std::uint8_t> input;
    Bytes late;
    FakeClock* clock = nullptr;

    bool isOpen() const override { return true; }
    PortStatus open(const LineSettings&) override { return PortStatus::success(); }
    void close() override {}
    PortStatus purge() override {
        input.clear();
        return PortStatus::success();
    }
    PortStatus write(const std::uint8_t*, std::size_t) override {
        if (!answers.empty()) {
            input.insert(input.end(), answers.front().now.begin(), answers.front().now.end());
            late = answers.front().late;
            answers.pop_front();
        }
        return PortStatus::success();
    }
    ReadResult read(std::uint8_t* buffer, std::size_t n) override {
        std::size_t count = 0;
        while (count < n && !input.empty()) {
            buffer[count++] = input.front();
            input.pop_front();
        }
        if (count < n) {
            if (clock) clock->now += 100 * static_cast<std::int64_t>(n) + 1000;
            input.insert(input.end(), late.begin(), late.end());
            late.clear();
        }
        return {count, PortStatus::success()};
    }
};

TEST(StrayBytes, OneBadReplyDoesNotSpoilTheRetries) {
    const Bytes good = withCrc({0x01, kFnIdentify, 3, 12, 4, 0});
    Bytes badCrc = good;
    badCrc.back() ^= 0xFF;
    badCrc.push_back(0x55);  // a byte after the frame, as a noisy line may add
    const struct {
        std::string name;
        Answer first;
    } cases[] = {
        {"foreign reply", {withCrc({0x01, kFnReadImage, 3, 1, 2, 3}), {}}},
        {"reply cut short, its tail late",
         {Bytes(good.begin(), good.begin() + 4), Bytes(good.begin() + 4, good.end())}},
        {"CRC error and a trailing byte", {badCrc, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        LinePort port;
        port.clock = &clock;
        ScriptedUi ui;
        TComPortClass link(port, clock, ui);
        port.answers = {c.first, {good, {}}, {good, {}}, {good, {}}};
        ReplyBuffer reply{};

        ASSERT_EQ(link.transact(0, kFnIdentify, 0, nullptr, reply), kLinkOk);
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 8), good);
        EXPECT_EQ(port.answers.size(), 2u) << "the second request should have succeeded";
    }
}

}  // namespace
}  // namespace dun7::test
