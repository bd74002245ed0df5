// The programmer's link over the Qt adapter against dun7sim, as the read and write commands
// use it.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "link/com_port_class.h"
#include "platform/qt_serial_port.h"
#include "scripted_ui.h"
#include "sim/device_image.h"
#include "sim_process.h"
#include "trace_lines.h"

namespace dun7 {
namespace {

using test::millisSince;
using test::SimProcess;
using test::tracedFrames;
using test::tracedTimes;

// Byte i holds i*3 truncated to 8 bits (i = 100 gives 300, stored as 44), so a shifted or
// truncated reply shows up. The device byte is then replaced so the image carries the given device
// number.
sim::Image patternImage(int address) {
    sim::Image image;
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 3);
    image[sim::kDeviceByteOffset] = sim::withAddress(0x20, address);
    return image;
}

// Byte 2 of the reply is the data length, 205 for a whole image, and the image follows from byte
// 3. Bytes 0 and 1 are the address and the function, as the write test checks.
bool replyCarriesImage(const ReplyBuffer& reply, const sim::Image& image) {
    return reply[2] == 205 && std::equal(image.begin(), image.end(), reply.begin() + 3);
}

class LinkToSim : public ::testing::Test {
protected:
    // Each test's simulator registers as "link-" plus the test name, so tests never share a port
    // name.
    QStringList options(QStringList more) const {
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        return more << QStringLiteral("--name") << QStringLiteral("link-") + name;
    }
    void connect(const SimProcess& sim) {
        ASSERT_FALSE(sim.portPath().empty());
        link_.portName = sim.portPath();
        ASSERT_EQ(link_.openPort(), 0) << link_.lastPortError();
    }
    // The device index is the address minus one: index 0 goes out as a frame beginning "01 11",
    // and index 4 is confirmed by a reply whose byte 0 is 5. With a payload, all 205 image bytes
    // are sent; the status is returned and the reply lands in reply_.
    int transact(int deviceIndex, std::uint8_t function, const sim::Image* payload = nullptr) {
        return link_.transact(deviceIndex, function, payload ? 205 : 0,
                              payload ? payload->data() : nullptr, reply_);
    }
    std::string path(const char* name) const { return (folder_.path() + "/" + name).toStdString(); }

    QTemporaryDir folder_;
    QtSerialPortAdapter port_;
    SteadyClock clock_;
    test::ScriptedUi ui_;
    // Declared after port_, clock_ and ui_, so those members are already constructed when the link
    // is built with them.
    TComPortClass link_{port_, clock_, ui_};
    ReplyBuffer reply_{};
};

TEST_F(LinkToSim, ReadsTheImageOfAnIdentifiedDevice) {
    const sim::Image image = patternImage(3);
    ASSERT_FALSE(sim::saveImageFile(path("image.bin"), image));
    SimProcess sim(
        options({"--image", QString::fromStdString(path("image.bin")), "--variant", "24/8"}));
    connect(sim);

    ASSERT_EQ(transact(2, 17), 0);
    // Byte 2 is the device number from the image, 3, while bytes 3 and 4 repeat the 24/8 variant.
    EXPECT_EQ(reply_[2], 3);
    EXPECT_EQ(reply_[3], 24);
    EXPECT_EQ(reply_[4], 8);
    EXPECT_EQ(reply_[5], 0);
    ASSERT_EQ(transact(2, 68), 0);
    EXPECT_TRUE(replyCarriesImage(reply_, image));
    // A clean exchange shows no message box.
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(LinkToSim, WriteIsBusyThenConfirmedAtTheNewNumberAndSurvivesARestart) {
    const QString state = QString::fromStdString(path("state.bin"));
    const sim::Image image = patternImage(5);
    {
        SimProcess sim(options({"--address", "2", "--busy-ms", "600", "--state", state}));
        connect(sim);
        ASSERT_EQ(transact(1, 69, &image), 0);
        // The image carries number 5, so the confirmation goes to index 4. Status 6 means the
        // request came within the 600 ms busy window.
        EXPECT_EQ(transact(4, 14), 6) << "the device is still storing the image";
        // 700 ms is past the 600 ms set by --busy-ms, so the next confirmation succeeds.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ(transact(4, 14), 0);
        EXPECT_EQ(reply_[0], 5);
        EXPECT_EQ(reply_[1], 14);
        link_.closePort();
    }
    // The restarted device keeps its image and number, whatever --address says.
    SimProcess sim(options({"--address", "2", "--state", state}));
    connect(sim);
    ASSERT_EQ(transact(4, 68), 0);
    EXPECT_TRUE(replyCarriesImage(reply_, image));
}

TEST_F(LinkToSim, SilentDeviceIsGivenUpAfterFiveRequests) {
    SimProcess sim(options({"--fault", "silent", "--trace"}));
    connect(sim);
    // 130 is the status of a device that never answers; the sim's trace then shows five identical
    // requests from the link.
    EXPECT_EQ(transact(0, 17), 130);
    const std::string trace = sim.stop();
    EXPECT_EQ(tracedFrames(trace, "<-"), std::vector<std::string>(5, "01 11 C0 2C")) << trace;
}

TEST_F(LinkToSim, PacedDeviceTakesTheLineTimeOfItsReply) {
    SimProcess sim(options({"--paced"}));
    connect(sim);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(transact(0, 68), 0);
    // 210 bytes of 11 bits (8N2 as the link opened the port) at 9600 baud: 240.6 ms.
    EXPECT_GE(millisSince(start), 240);
}

// A real line's device answers only once the request has been followed by 3.5 characters of
// silence: 38.5 bits at 9600 baud, 4.01 ms.
TEST_F(LinkToSim, PacedDeviceAnswersAfterTheSilenceThatEndsTheRequest) {
    SimProcess sim(options({"--paced", "--trace"}));
    connect(sim);
    ASSERT_EQ(transact(0, 17), 0);
    ASSERT_EQ(transact(0, 68), 0);
    const std::string trace = sim.stop();
    // In the sim's trace, "<-" marks requests it received and "->" marks replies it sent; the two
    // lists pair up by index.
    const std::vector<double> requests = tracedTimes(trace, "<-");
    const std::vector<double> replies = tracedTimes(trace, "->");
    ASSERT_EQ(requests.size(), 2u) << trace;
    ASSERT_EQ(replies.size(), 2u) << trace;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // 4.0 ms, less a small floating-point tolerance, stays just under the 4.01 ms computed
        // above.
        EXPECT_GE(replies[i] - requests[i], 4.0 - 1e-9) << trace;
    }
}

}  // namespace
}  // namespace dun7
