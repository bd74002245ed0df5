/*
 * Drives QtSerialPortAdapter against a dun7sim process over its terminal: framed requests go out,
 * and replies are read back in parts. The tests cover how long reads wait on silent and cut lines,
 * purging, reopening and a device that disappears mid-read. Each fixture test starts its own
 * simulator, names it after the test, and must call openOn before send or receive, which both use
 * the fixture's port_. The last test uses a port that never opened and checks that every operation
 * reports failure.
 */
#include "platform/qt_serial_port.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "sim/virtual_device.h"
#include "sim_process.h"

namespace dun7 {
namespace {

using test::millisSince;
using test::SimProcess;

// Adds "--name port-<test name>", so simulators from different tests register under different
// names.
QStringList simOptions(QStringList options) {
    const QString name =
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    return options << QStringLiteral("--name") << QStringLiteral("port-") + name;
}

class QtSerialPortOnSim : public ::testing::Test {
protected:
    void openOn(const SimProcess& sim) {
        ASSERT_FALSE(sim.portPath().empty());
        const PortStatus opened = port_.open({sim.portPath(), 9600, Parity::None, 2});
        ASSERT_TRUE(opened.ok) << opened.error;
        ASSERT_TRUE(port_.isOpen());
    }
    void send(const sim::Frame& frame) { ASSERT_TRUE(port_.write(frame.data(), frame.size()).ok); }
    // Sizes the buffer for n bytes and shrinks it to what arrived. A read that times out on a
    // silent line leaves it empty while the status stays ok, which the time-out tests rely on.
    sim::Frame receive(std::size_t n) {
        sim::Frame frame(n);
        const ReadResult got = port_.read(frame.data(), n);
        EXPECT_TRUE(got.status.ok) << got.status.error;
        frame.resize(got.count);
        return frame;
    }

    QtSerialPortAdapter port_;
};

// Appends the CRC, so the simulator accepts the request.
sim::Frame framed(sim::Frame frame) {
    sim::appendCrc(frame);
    return frame;
}

TEST_F(QtSerialPortOnSim, ExchangesFramesInTwoReads) {
    SimProcess sim(simOptions({"--address", "3", "--variant", "24/8"}));
    openOn(sim);
    send(framed({3, 17}));
    // Asking for 3 bytes returns just those 3. The remaining 5 start with the variant's 24 and 8
    // given by "--variant 24/8".
    EXPECT_EQ(receive(3), (sim::Frame{3, 17, 3}));
    const sim::Frame rest = receive(5);
    EXPECT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest[0], 24);
    EXPECT_EQ(rest[1], 8);

    // The device's whole image reply arrives across the two reads as well.
    send(framed({3, 68}));
    sim::Frame reply = receive(3);
    const sim::Frame body = receive(207);
    reply.insert(reply.end(), body.begin(), body.end());
    // 3 + 207 = 210 bytes. The CRC is checked over all of them, so no byte was lost or doubled
    // between the two reads.
    ASSERT_EQ(reply.size(), 210u);
    EXPECT_TRUE(sim::hasValidCrc(reply.data(), reply.size()));
}

TEST_F(QtSerialPortOnSim, ReadWaitsItsWholeAllowanceOnASilentLine) {
    SimProcess sim(simOptions({"--fault", "silent"}));
    openOn(sim);
    send(framed({1, 17}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(receive(3).empty());
    // 100 ms per byte plus 1000 ms.
    EXPECT_GE(millisSince(start), 1300 - 20);
    EXPECT_LT(millisSince(start), 2500);
}

// The scan's tighter time-outs: a silent line ends the read after their whole allowance (here
// 3 * 2 + 60 ms), and the line's own come back when they are set again.
TEST_F(QtSerialPortOnSim, ReadKeepsTheTimeOutsItIsGiven) {
    SimProcess sim(simOptions({"--fault", "silent"}));
    openOn(sim);
    port_.setReadTimeouts({100, 2, 60});
    send(framed({1, 17}));
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(receive(3).empty());
    EXPECT_GE(millisSince(start), 66 - 5);
    EXPECT_LT(millisSince(start), 700) << "not the line's 1.3 s";

    // Empty time-outs bring back the line's own, so a 3-byte read again waits about 1300 ms.
    port_.setReadTimeouts({});
    send(framed({1, 17}));
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(receive(3).empty());
    EXPECT_GE(millisSince(start), 1300 - 20);
}

TEST_F(QtSerialPortOnSim, CutReplyEndsTheReadAfterTheGapBetweenBytes) {
    SimProcess sim(simOptions({"--fault", "short"}));
    openOn(sim);
    send(framed({1, 68}));
    const auto start = std::chrono::steady_clock::now();
    // Half of the 210-byte reply comes; the read must not wait its 21.7 s allowance.
    EXPECT_EQ(receive(210).size(), 105u);
    // Only 105 of the 210 bytes arrive. The read must end soon after the last one instead of
    // waiting out its full allowance.
    EXPECT_LT(millisSince(start), 1000);
}

TEST_F(QtSerialPortOnSim, PurgeDiscardsAReplyNotYetRead) {
    SimProcess sim(simOptions({}));
    openOn(sim);
    send(framed({1, 17}));
    // Gives the reply time to reach the port before the purge. The empty read that follows shows
    // the reply was discarded rather than never sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(port_.purge().ok);
    EXPECT_TRUE(receive(1).empty());
}

TEST_F(QtSerialPortOnSim, PortReopensAfterTheClientClosedIt) {
    SimProcess sim(simOptions({}));
    openOn(sim);
    port_.close();
    EXPECT_FALSE(port_.isOpen());
    openOn(sim);
    send(framed({1, 14}));
    // This 4-byte request comes back exactly as sent, which shows the reopened port carries data
    // both ways.
    EXPECT_EQ(receive(4), framed({1, 14}));
}

TEST_F(QtSerialPortOnSim, VanishingDeviceEndsTheReadWithAnError) {
    SimProcess sim(simOptions({"--fault", "silent"}));
    openOn(sim);
    const qint64 pid = sim.pid();
    // Kills the simulator 300 ms into a 300-byte read. Under the rule traced above, that read's
    // allowance would be 300 × 100 + 1000 ms, far longer than the 5 s limit.
    std::thread unplug([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    });
    std::uint8_t buffer[300];
    const auto start = std::chrono::steady_clock::now();
    const ReadResult got = port_.read(buffer, sizeof buffer);
    unplug.join();
    EXPECT_FALSE(got.status.ok);
    EXPECT_FALSE(got.status.error.empty());
    EXPECT_LT(millisSince(start), 5000) << "the read must end with the line, not its time-out";
}

TEST(QtSerialPort, OpenFailureCarriesThePortsText) {
    QtSerialPortAdapter port;
    const PortStatus opened = port.open({"/nonexistent/ttyUSB9", 9600, Parity::None, 2});
    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_FALSE(port.isOpen());
    std::uint8_t byte = 0;
    // Write, read and purge all fail on a port that never opened.
    EXPECT_FALSE(port.write(&byte, 1).ok);
    EXPECT_FALSE(port.read(&byte, 1).status.ok);
    EXPECT_FALSE(port.purge().ok);
}

}  // namespace
}  // namespace dun7
