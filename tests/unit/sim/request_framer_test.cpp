/*
 * Tests RequestFramer, which cuts the bytes arriving on the line into request frames and drops
 * bytes that cannot start one. In the default mode feed returns each frame as soon as it is
 * complete, and lineSilent throws away any partial frame. With FrameEnd::OnSilence, feed returns
 * nothing: only lineSilent hands over a frame, and only one that ends exactly at the silence.
 * Everything dropped collects until takeDiscarded returns it and empties the store.
 */
#include "sim/request_framer.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_test_frames.h"

namespace dun7::sim {
namespace {

using test::framed;

// One step on the line: bytes as they arrive together, or a silence (no bytes).
using Step = std::vector<std::uint8_t>;
// An empty step stands for a silence on the line rather than for zero bytes.
const Step kSilence{};

Step join(std::initializer_list<Step> parts) {
    Step all;
    for (const Step& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A write request, function 69, to address 2, carrying a whole image. i * 7 is truncated to a
// byte, so the contents vary. The frame is 209 bytes: two header bytes, the 205 image bytes and a
// two-byte CRC.
Frame writeRequest() {
    std::vector<std::uint8_t> image(kImageSize);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    return framed({2, 69}, image);
}

struct FramingCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<Frame> frames;
};

// Lets gtest show a case by its name instead of dumping its bytes.
void PrintTo(const FramingCase& c, std::ostream* os) {
    *os << c.name;
}

class Framing : public ::testing::TestWithParam<FramingCase> {};

// In this mode frames come from feed; an empty step calls lineSilent, and what lineSilent returns
// is ignored here.
TEST_P(Framing, FindsTheRequestsInTheStream) {
    RequestFramer framer;
    std::vector<Frame> found;
    for (const Step& step : GetParam().steps) {
        if (step.empty()) {
            framer.lineSilent();
            continue;
        }
        for (Frame& frame : framer.feed(step.data(), step.size())) found.push_back(frame);
    }
    EXPECT_EQ(found, GetParam().frames);
}

// Fixed requests: identify and read to address 1, a clock broadcast to address 0 with five data
// bytes, and function 3 with four data bytes.
const Frame kIdentify = framed({1, 17});
const Frame kRead = framed({1, 68});
const Frame kClock = framed({0, 70}, {1, 2, 3, 4, 5});
const Frame kOther = framed({1, 3}, {0, 1, 0, 2});

Step firstBytes(const Frame& frame, std::size_t n) {
    return Step(frame.begin(), frame.begin() + n);
}
Step lastBytes(const Frame& frame, std::size_t n) {
    return Step(frame.end() - n, frame.end());
}

// The pieces of WriteInPieces, 100 and 109 bytes, cover the 209-byte write exactly. The retry
// case's request differs from a valid identify only in its last CRC byte. 0x44 is 68, the read
// function, so that noise looks like the start of a read.
INSTANTIATE_TEST_SUITE_P(
    Streams, Framing,
    ::testing::Values(
        FramingCase{"BackToBack", {join({kIdentify, kRead, kClock})}, {kIdentify, kRead, kClock}},
        FramingCase{"WriteInPieces",
                    {firstBytes(writeRequest(), 100), lastBytes(writeRequest(), 109)},
                    {writeRequest()}},
        FramingCase{"ByteByByte",
                    {firstBytes(kRead, 1), Step{kRead[1]}, Step{kRead[2]}, Step{kRead[3]}},
                    {kRead}},
        FramingCase{"OtherFunctionEndsWhereItsCrcFits", {kOther, kIdentify}, {kOther, kIdentify}},
        FramingCase{"NoiseBeforeARequest", {join({Step{0x55}, kIdentify})}, {kIdentify}},
        FramingCase{
            "NoiseLookingLikeAnAllowedFunction", {join({Step{0x99, 0x01}, kRead})}, {kRead}},
        FramingCase{"NoiseLookingLikeAFixedLengthRequest",
                    {join({Step{0x07, 0x44}, kIdentify})},
                    {kIdentify}},
        FramingCase{"NoiseBeforeAWrite", {join({Step{0x33}, writeRequest()})}, {writeRequest()}},
        FramingCase{"CorruptedRequestThenRetry", {Step{1, 17, 0xC0, 0x2D}, kIdentify}, {kIdentify}},
        FramingCase{"CutWriteThenSilence",
                    {firstBytes(writeRequest(), 120), kSilence, kIdentify},
                    {kIdentify}},
        FramingCase{
            "CutUnknownFrameThenSilence", {firstBytes(kOther, 5), kSilence, kRead}, {kRead}}),
    [](const auto& info) { return info.param.name; });

// Noise and then a silence must come back from takeDiscarded once and only once, and leave nothing
// pending.
TEST(RequestFramer, ReportsWhatItDropped) {
    RequestFramer framer;
    const Step noise{0x55, 0x66};
    framer.feed(noise.data(), noise.size());
    framer.lineSilent();
    EXPECT_EQ(framer.takeDiscarded(), noise);
    EXPECT_TRUE(framer.takeDiscarded().empty());
    EXPECT_FALSE(framer.hasPending());
}

// Paced like a real line, a request is only a request once the silence after it has come: it
// is answered then and not before, and bytes that follow it without that silence spoil it.
TEST(RequestFramer, FramedOnSilenceTakesOnlyRequestsASilenceEnds) {
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<Frame> frames;
        Step discarded;
    } cases[] = {
        {"NotBeforeTheSilence", {kIdentify}, {}, {}},
        {"RequestThenSilence", {kIdentify, kSilence}, {kIdentify}, {}},
        {"EachRequestWithItsSilence",
         {kIdentify, kSilence, kRead, kSilence},
         {kIdentify, kRead},
         {}},
        {"WriteInPieces",
         {firstBytes(writeRequest(), 100), lastBytes(writeRequest(), 109), kSilence},
         {writeRequest()},
         {}},
        {"NoiseRightAfterARequest",
         {join({kIdentify, Step{0x55}}), kSilence},
         {},
         join({kIdentify, Step{0x55}})},
        {"BackToBackOnlyTheLastIsEnded", {join({kIdentify, kRead}), kSilence}, {kRead}, kIdentify},
        {"NoiseBeforeARequest", {join({Step{0x55}, kIdentify}), kSilence}, {kIdentify}, {0x55}},
        {"CutRequestThenSilence",
         {firstBytes(kRead, 2), kSilence, kRead, kSilence},
         {kRead},
         firstBytes(kRead, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestFramer framer(FrameEnd::OnSilence);
        std::vector<Frame> found;
        for (const Step& step : c.steps) {
            if (step.empty()) {
                for (Frame& frame : framer.lineSilent()) found.push_back(frame);
                continue;
            }
            // In OnSilence mode feed must never return a frame, even when it completes one.
            EXPECT_TRUE(framer.feed(step.data(), step.size()).empty());
        }
        EXPECT_EQ(found, c.frames);
        EXPECT_EQ(framer.takeDiscarded(), c.discarded);
    }
}

}  // namespace
}  // namespace dun7::sim
