#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "link_test_support.h"

namespace dun7::test {
namespace {

TEST(PortSettings, FreshLinkHoldsTheDefaults) {
    LinkRig rig;
    EXPECT_EQ(rig.link.stage1Attempts, 5);
    EXPECT_EQ(rig.link.stage2Attempts, 10);
    EXPECT_EQ(rig.link.preSendDelayMs, 25);
    EXPECT_EQ(rig.link.baudRateText, "9600");
    EXPECT_EQ(rig.link.parityLetter, "N");
    EXPECT_EQ(rig.link.stopBitsText, "2");
    EXPECT_EQ(rig.link.portName, "COM1");
}

struct OpenCase {
    std::string baud, parity, stop, name;
    bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << '"' << c.baud << "\" \"" << c.parity << "\" \"" << c.stop << "\" \"" << c.name << '"';
}

class OpenPort : public ::testing::TestWithParam<OpenCase> {};

// Starts from an open port: every refusal must leave it closed and must not try to open it.
TEST_P(OpenPort, AppliesOrRefusesTheStoredSettings) {
    const OpenCase& c = GetParam();
    LinkRig rig;
    rig.link.baudRateText = c.baud;
    rig.link.parityLetter = c.parity;
    rig.link.stopBitsText = c.stop;
    rig.link.portName = c.name;

    const int result = rig.link.openPort();

    EXPECT_TRUE(rig.ui.boxes.empty());
    if (!c.opens) {
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_TRUE(rig.port.opens.empty());
        return;
    }
    EXPECT_EQ(result, 0);
    ASSERT_EQ(rig.port.opens.size(), 1u);
    const LineSettings& s = rig.port.opens[0];
    EXPECT_EQ(s.baudRate, std::stoi(c.baud));
    EXPECT_EQ(letterOf(s.parity), c.parity[0]);
    EXPECT_EQ(s.stopBits, std::stoi(c.stop));
    EXPECT_EQ(s.portName, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Link, OpenPort,
    ::testing::Values(
        OpenCase{"9600", "N", "2", "COM1", true},
        // A rate the dialog never offers but the port layer accepts.
        OpenCase{"14400", "O", "1", "COM2", true}, OpenCase{"115200", "N", "2", "com3", true},
        OpenCase{"57600", "N", "1", "/dev/ttyUSB0", true},
        // The dialog refuses this pair; the link opens it all the same.
        OpenCase{"19200", "E", "2", "COM1", true}, OpenCase{"12345", "N", "2", "COM1", false},
        OpenCase{"9600x", "N", "2", "COM1", false}, OpenCase{"", "N", "2", "COM1", false},
        OpenCase{"9600", "n", "2", "COM1", false}, OpenCase{"9600", "", "2", "COM1", false},
        OpenCase{"9600", "N", "3", "COM1", false}, OpenCase{"9600", "N", "0", "COM1", false},
        OpenCase{"9600", "N", "2", "Com3", false}, OpenCase{"9600", "N", "2", "ttyUSB0", false},
        OpenCase{"9600", "N", "2", "", false}));

TEST(PortSettings, PortLayerFailureAsksTheWindowToClose) {
    struct Case {
        bool failClose;
        bool failOpen;
        int result;
    };
    // A close that leaves the port open still goes on to open it, as the port is then open.
    for (const Case c : {Case{false, true, -1}, Case{true, false, 0}}) {
        LinkRig rig;
        rig.port.failClose = c.failClose;
        rig.port.failOpen = c.failOpen;

        EXPECT_EQ(rig.link.openPort(), c.result);
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text,
                  "COM-порт отключен. Проверьте оборудование, перезапустите программу.");
        EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
        EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(rig.closeRequests, 1);
    }
}

TEST(PortSettings, PortListComesFromTheLister) {
    LinkRig rig;
    EXPECT_TRUE(rig.link.listSerialPorts().empty());
    const std::vector<SerialPortEntry> ports = {{"/dev/ttyS0", "/dev/ttyS0"},
                                                {"/dev/ttyUSB0", "/dev/ttyUSB0 — FT232R USB UART"}};
    rig.link.setPortLister([&] { return ports; });
    EXPECT_EQ(rig.link.listSerialPorts(), ports);
}

}  // namespace
}  // namespace dun7::test
