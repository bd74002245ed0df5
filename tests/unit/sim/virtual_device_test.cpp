/*
 * Tests VirtualDevice, which takes one request frame and the current time in milliseconds and
 * returns its reply, or an empty frame for silence. The cases cover identify, read, confirm,
 * exceptions, and the requests it ignores: other addresses, broadcasts other than the clock, bad
 * CRCs and extra bytes. A write stores the image, moves the device to the address in its device
 * byte and keeps it busy for busyMs. Configured faults spoil the first replies, or every reply
 * when no count is set.
 */
#include "sim/virtual_device.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_test_frames.h"

namespace dun7::sim {
namespace {

using test::framed;

// Every byte is fill except the device byte, which carries the address through withAddress.
Image imageOfDevice(int address, std::uint8_t fill) {
    Image image;
    image.fill(fill);
    image[kDeviceByteOffset] = withAddress(0, address);
    return image;
}

struct ReplyCase {
    std::string name;
    DeviceConfig config;
    Frame request;
    Frame reply;  // empty: the device stays silent
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// Helpers that build a DeviceConfig: one with just a variant, and two on variant 24/8 with another
// kind or marked foreign.
DeviceConfig variant(int part1, int part2) {
    DeviceConfig config;
    config.variant = {part1, part2};
    return config;
}

DeviceConfig withKind(int kind) {
    DeviceConfig config = variant(24, 8);
    config.kind = kind;
    return config;
}

DeviceConfig foreignDevice() {
    DeviceConfig config = variant(24, 8);
    config.foreign = true;
    return config;
}

// A read reply: address, function 68, the count 205 and the whole image, then the CRC, 210 bytes
// in all.
Frame readReply() {
    Image image = imageOfDevice(3, 0x5A);
    return framed({3, 68, 205}, std::vector<std::uint8_t>(image.begin(), image.end()));
}

class DeviceReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(DeviceReplies, AnswersAsTheProgrammerExpects) {
    const ReplyCase& c = GetParam();
    VirtualDevice device(c.config, imageOfDevice(3, 0x5A));
    EXPECT_EQ(device.handle(c.request, 0), c.reply);
}

// An identify reply gives a byte count, then the variant's two parts and the kind: 3 bytes, or 8
// when foreign. Confirm, function 14, is echoed back. An allowed function without its own handling
// gets the function with 0x80 set and code 1; every other case here stays silent.
INSTANTIATE_TEST_SUITE_P(
    Requests, DeviceReplies,
    ::testing::Values(
        ReplyCase{"Identify", variant(12, 4), framed({3, 17}), framed({3, 17, 3, 12, 4, 0})},
        ReplyCase{"IdentifyOtherKind", withKind(5), framed({3, 17}), framed({3, 17, 3, 24, 8, 5})},
        ReplyCase{"IdentifyForeign", foreignDevice(), framed({3, 17}),
                  framed({3, 17, 8, 24, 8, 0, 0, 0, 0, 0, 0})},
        ReplyCase{"ReadImage", variant(12, 4), framed({3, 68}), readReply()},
        ReplyCase{"ConfirmWithoutWrite", variant(12, 4), framed({3, 14}), framed({3, 14})},
        ReplyCase{"OtherAllowedFunction", variant(12, 4), framed({3, 3}, {0, 0, 0, 1}),
                  framed({3, 0x83, 1})},
        ReplyCase{"FunctionOutsideTheTable", variant(12, 4), framed({3, 7}), {}},
        ReplyCase{"OtherAddress", variant(12, 4), framed({4, 17}), {}},
        ReplyCase{"BroadcastIdentify", variant(12, 4), framed({0, 17}), {}},
        ReplyCase{"BadCrc", variant(12, 4), Frame{3, 17, 0xC1, 0x4D}, {}},
        ReplyCase{"IdentifyWithPayload", variant(12, 4), framed({3, 17}, {1}), {}}),
    [](const auto& info) { return info.param.name; });

// The raw bytes as the programmer sends them. The identify reply is 8 bytes, two of header, four
// of data and two of CRC, and the read reply is 210.
TEST(VirtualDevice, RequestsFromTheProgrammerMatchItsWireFormat) {
    VirtualDevice device(variant(12, 4), imageOfDevice(1, 0));
    EXPECT_EQ(device.handle({0x01, 0x11, 0xC0, 0x2C}, 0).size(), 8u);
    EXPECT_EQ(device.handle({0x01, 0x44, 0x00, 0x13}, 0).size(), 210u);
    EXPECT_EQ(device.handle({0x01, 0x0E, 0x81, 0xE4}, 0), (Frame{0x01, 0x0E, 0x81, 0xE4}));
}

// The write arrives at 1000 ms with busyMs 300. Confirm gets exception 0x8E with code 6 at 1100
// and at 1299, and an echo from 1300 on, so the device is busy while now is below the write time
// plus busyMs.
TEST(VirtualDevice, WriteMovesToTheNewAddressAndStaysBusyForItsTime) {
    DeviceConfig config = variant(12, 4);
    config.busyMs = 300;
    VirtualDevice device(config, imageOfDevice(3, 0));

    Image written = imageOfDevice(5, 0x11);
    written[kDeviceByteOffset] |= 0x20;  // external acknowledgement does not change the number
    EXPECT_TRUE(device.handle(framed({3, 69}, {written.begin(), written.end()}), 1000).empty());
    EXPECT_EQ(device.address(), 5);
    EXPECT_EQ(device.image(), written);
    EXPECT_EQ(device.imagesWritten(), 1);

    EXPECT_TRUE(device.handle(framed({3, 14}), 1100).empty()) << "old address no longer answers";
    EXPECT_EQ(device.handle(framed({5, 14}), 1100), framed({5, 0x8E, 6}));
    EXPECT_EQ(device.handle(framed({5, 14}), 1299), framed({5, 0x8E, 6}));
    EXPECT_EQ(device.handle(framed({5, 14}), 1300), framed({5, 14}));

    // The read reply holds the written image from offset 3, after address, function and count.
    const Frame read = device.handle(framed({5, 68}), 1400);
    ASSERT_EQ(read.size(), 210u);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), read.begin() + 3));
}

// The five data bytes fill the clock fields in order, from second in the first to month in the
// last.
TEST(VirtualDevice, ClockBroadcastSetsTheClockWithoutReply) {
    VirtualDevice device(variant(12, 4), imageOfDevice(3, 0));
    EXPECT_TRUE(device.handle(framed({0, 70}, {5, 4, 3, 2, 1}), 0).empty());
    ASSERT_TRUE(device.clock().has_value());
    EXPECT_EQ(device.clock()->second, 5);
    EXPECT_EQ(device.clock()->month, 1);
}

struct FaultCase {
    Fault fault;
    Frame spoiled;  // the identify reply while the fault lasts
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << "fault " << static_cast<int>(c.fault);
}

class DeviceFaults : public ::testing::TestWithParam<FaultCase> {};

// With faultCount 2 the first two identify replies are spoiled, and the third is good.
TEST_P(DeviceFaults, SpoilTheFirstRepliesOnly) {
    DeviceConfig config = variant(12, 4);
    config.fault = GetParam().fault;
    config.faultCount = 2;
    VirtualDevice device(config, imageOfDevice(3, 0));
    const Frame good = framed({3, 17, 3, 12, 4, 0});

    EXPECT_EQ(device.handle(framed({3, 17}), 0), GetParam().spoiled);
    // A write has no reply to spoil; it is stored and leaves the count alone.
    Image image = imageOfDevice(3, 0x22);
    EXPECT_TRUE(device.handle(framed({3, 69}, {image.begin(), image.end()}), 0).empty());
    EXPECT_EQ(device.imagesWritten(), 1);
    EXPECT_EQ(device.handle(framed({3, 17}), 0), GetParam().spoiled);
    EXPECT_EQ(device.handle(framed({3, 17}), 0), good);
}

// Flipping every bit of the last CRC byte spoils the CRC and leaves the data readable.
Frame withBadCrc() {
    Frame frame = framed({3, 17, 3, 12, 4, 0});
    frame.back() ^= 0xFF;
    return frame;
}

// Silent gives no reply. Short stops before the data ends and sends no CRC. ForeignFunction
// answers with function 0x51 under a valid CRC.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceFaults,
    ::testing::Values(FaultCase{Fault::Silent, {}}, FaultCase{Fault::BadCrc, withBadCrc()},
                      FaultCase{Fault::Short, Frame{3, 17, 3, 12}},
                      FaultCase{Fault::ForeignFunction, framed({3, 0x51, 3, 12, 4, 0})}));

// With faultCount left unset, the fault applies to every reply; twenty identify requests all go
// unanswered.
TEST(VirtualDevice, FaultWithoutCountSpoilsEveryReply) {
    DeviceConfig config = variant(12, 4);
    config.fault = Fault::Silent;
    VirtualDevice device(config, imageOfDevice(3, 0));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(device.handle(framed({3, 17}), 0).empty());
}

}  // namespace
}  // namespace dun7::sim
