#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "link/function_codes.h"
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

// A close that leaves the port open is the port lost: the window is asked to close. It still
// goes on to open the port, as the port is then open.
TEST(PortSettings, PortThatWillNotCloseAsksTheWindowToClose) {
    LinkRig rig;
    rig.port.failClose = true;

    EXPECT_EQ(rig.link.openPort(), 0);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text,
              "COM-порт отключен. Проверьте оборудование, перезапустите программу.");
    EXPECT_EQ(rig.ui.boxes[0].caption, "Ошибка");
    EXPECT_EQ(rig.ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.closeRequests, 1);
}

// A port that cannot be opened (busy, no rights, unplugged) is only the caller's to report, with
// the reason: no port-lost box hides it and the program goes on.
TEST(PortSettings, PortThatCannotBeOpenedIsNoPortLost) {
    LinkRig rig;
    rig.port.failOpen = true;
    rig.port.openFailure = PortStatus::inUse("locked", PortHolder{"dun7ctl", 4321});

    EXPECT_EQ(rig.link.openPort(), -1);
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.closeRequests, 0);
    EXPECT_EQ(rig.link.lastPortError(), "locked");
}

// The window's port: selected by the dialog, opened by the first transaction of a command and
// closed when the command ends. A selected port that cannot be opened ends the transaction
// with kLinkPortCannotOpen and is selected no more.
TEST(PortSettings, SelectedPortIsOpenedForOneCommand) {
    LinkRig rig;
    rig.port.open_ = false;
    rig.link.portName = "/dev/ttyUSB0";
    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkPortNotOpen);
    EXPECT_TRUE(rig.port.opens.empty());

    rig.link.setPortSelected(true);
    for (int command = 0; command < 2; ++command) {
        const PortHeldForCommand held(rig.link);
        queueReply(rig.port, withCrc({1, kFnIdentify, 3, 12, 4, 0}));
        EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkOk);
        EXPECT_TRUE(rig.port.isOpen());
        queueReply(rig.port, withCrc({1, kFnIdentify, 3, 12, 4, 0}));
        EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkOk);
    }
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.port.opens.size(), 2u) << "once per command";

    rig.port.failOpen = true;
    {
        const PortHeldForCommand held(rig.link);
        EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkPortCannotOpen);
    }
    EXPECT_FALSE(rig.link.portSelected());
    EXPECT_EQ(rig.link.transact(0, kFnIdentify, 0, nullptr, rig.reply), kLinkPortNotOpen);
    EXPECT_EQ(rig.port.opens.size(), 3u);
    EXPECT_TRUE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.closeRequests, 0);
    EXPECT_EQ(rig.port.writes.size(), 4u);
}

// A port open before the command (dun7ctl opens its own) stays open after it.
TEST(PortSettings, PortOpenBeforeTheCommandStaysOpen) {
    LinkRig rig;
    { const PortHeldForCommand held(rig.link); }
    EXPECT_TRUE(rig.port.isOpen());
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
