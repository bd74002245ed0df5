/*
 * Checks the message box that reportLinkError shows for each link result: text, caption, icon and
 * an OK button, with device index 2 reported as device 3 on the link's port name. Unnamed codes
 * appear as two-digit uppercase hex, such as 1 as "01" and 255 as "FF". The same result also
 * decides whether the port stays open. Only a port that cannot be opened gets a details text,
 * built from what the port layer reported on the last open or from the port name the link refused.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "link_test_support.h"

namespace dun7::test {
namespace {

// One expected box per result code, and texts are compared exactly, so leading and trailing spaces
// in them count.
struct MessageCase {
    int result;
    std::string text;
    std::string caption;
    MsgIcon icon;
};

// gtest prints a failing parameter with this, so only the result number appears, not the long
// texts.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << "result " << c.result;
}

class LinkMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(LinkMessages, ForDeviceThreeOnCom1) {
    const MessageCase& c = GetParam();
    LinkRig rig;
    // Index 2 is zero-based: the expected texts name "устройство 3".
    rig.link.reportLinkError(2, c.result);

    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    const MessageBox& box = rig.ui.boxes[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // Only the missing port selection closes the port.
    EXPECT_EQ(rig.port.isOpen(), c.result != kLinkPortNotOpen);
}

// Codes 133 to 135 and 256 use this error caption with an error icon and carry no device and port
// prefix; the others are warnings.
const std::string kWarn = "Предупреждение";
const std::string kErr = "Ошибка";

// Code 128 ends in a space and 132 is padded on both sides; the strings must match these exactly.
INSTANTIATE_TEST_SUITE_P(
    Link, LinkMessages,
    ::testing::Values(
        MessageCase{1, "устройство 3 COM1 ошибка обмена 01", kWarn, MsgIcon::Warning},
        MessageCase{6, "устройство 3 COM1 Идет запись базы данных. Ждите.", kWarn,
                    MsgIcon::Warning},
        MessageCase{0x1A, "устройство 3 COM1 ошибка обмена 1A", kWarn, MsgIcon::Warning},
        MessageCase{128, "устройство 3 COM1 ошибка приема данных ", kWarn, MsgIcon::Warning},
        MessageCase{129, "устройство 3 COM1 тайм-аут приема данных", kWarn, MsgIcon::Warning},
        MessageCase{130, "устройство 3 COM1 не отвечает на запрос", kWarn, MsgIcon::Warning},
        MessageCase{131, "устройство 3 COM1 ошибка контрольной суммы", kWarn, MsgIcon::Warning},
        MessageCase{132, " невозможно открыть последовательный порт ", kWarn, MsgIcon::Warning},
        MessageCase{133, "вероятно, порт не настроен", kErr, MsgIcon::Error},
        MessageCase{134, "сбой настройки порта при выключении прибора", kErr, MsgIcon::Error},
        MessageCase{135, "ошибка настройки порта", kErr, MsgIcon::Error},
        MessageCase{255, "устройство 3 COM1 ошибка обмена FF", kWarn, MsgIcon::Warning},
        MessageCase{256, "Не выбран COM-порт.", kErr, MsgIcon::Error}));

// kLinkOk is not an error, so no box is recorded at all.
TEST(LinkMessage, SuccessShowsNothing) {
    LinkRig rig;
    rig.link.reportLinkError(2, kLinkOk);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

TEST(LinkMessage, NamesTheDeviceAndThePortInUse) {
    LinkRig rig;
    rig.link.portName = "/dev/ttyUSB0";
    // Index 30 is shown as device 31, and the port name is taken from portName as it is at report
    // time.
    rig.link.reportLinkError(30, kLinkNoReply);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "устройство 31 /dev/ttyUSB0 не отвечает на запрос");
}

// The box for a port that cannot be opened reads as it always has; the why goes into its
// details, from what the port layer said or from the name the link would not try.
TEST(LinkMessage, PortThatCannotBeOpenedExplainsWhyInTheDetails) {
    // portName is what openPort tries, refusal is what the scripted port returns on open, and
    // details is the expected text under the box.
    struct Case {
        std::string portName;
        PortStatus refusal;
        std::string details;
    };
    const std::string tty = "/dev/ttyUSB0";
    // The details start with a "Причина:" line; a "Что делать:" line follows when a remedy is
    // known, such as a group name for AccessDenied or a holder name and process id for inUse; the
    // port layer's own message comes last, only when it reported an error.
    const Case cases[] = {
        {tty, PortStatus::failure("Permission denied", PortFault::AccessDenied, "dialout"),
         "Причина: нет прав на чтение и запись /dev/ttyUSB0.\n"
         "Что делать: устройство принадлежит группе dialout: выполните sudo usermod -aG dialout "
         "$USER и войдите в систему заново.\n"
         "Сообщение системы: Permission denied"},
        {tty, PortStatus::failure("Permission denied", PortFault::AccessDenied),
         "Причина: нет прав на чтение и запись /dev/ttyUSB0.\n"
         "Что делать: попросите администратора дать вам доступ к устройству.\n"
         "Сообщение системы: Permission denied"},
        {tty, PortStatus::failure("No such file or directory", PortFault::NoSuchDevice),
         "Причина: устройства /dev/ttyUSB0 нет в системе.\n"
         "Что делать: проверьте, что адаптер подключён, и выберите порт заново.\n"
         "Сообщение системы: No such file or directory"},
        {tty, PortStatus::failure("Permission denied", PortFault::InUse),
         "Причина: порт /dev/ttyUSB0 занят другой программой.\n"
         "Что делать: закройте её и повторите.\n"
         "Сообщение системы: Permission denied"},
        {tty, PortStatus::inUse("Permission denied", PortHolder{"dun7ctl", 4321}),
         "Причина: порт /dev/ttyUSB0 занят программой dun7ctl (процесс 4321).\n"
         "Что делать: закройте её и повторите.\n"
         "Сообщение системы: Permission denied"},
        {tty, PortStatus::inUse("Permission denied", PortHolder{"", 77}),
         "Причина: порт /dev/ttyUSB0 занят другой программой (процесс 77).\n"
         "Что делать: закройте её и повторите.\n"
         "Сообщение системы: Permission denied"},
        {tty, PortStatus::failure("Input/output error"),
         "Причина: система не дала открыть /dev/ttyUSB0.\n"
         "Сообщение системы: Input/output error"},
        {"", PortStatus::success(), "Причина: порт не выбран."},
        {"ttyUSB0", PortStatus::success(),
         "Причина: «ttyUSB0» не имя порта: нужен путь к устройству, например /dev/ttyUSB0."},
    };
    // The last two cases let the port layer succeed, yet openPort still returns -1 because the
    // link refuses an empty name or one that is not a device path, and their details name only
    // that reason.
    for (const Case& c : cases) {
        LinkRig rig;
        rig.link.portName = c.portName;
        rig.port.failOpen = !c.refusal.ok;
        rig.port.openFailure = c.refusal;
        EXPECT_EQ(rig.link.openPort(), -1);
        // The report comes after a separate failed openPort, so the details depend on the state
        // that call stored in the link.
        rig.link.reportLinkError(0, kLinkPortCannotOpen);
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, " невозможно открыть последовательный порт ");
        EXPECT_EQ(rig.ui.boxes[0].details, c.details) << c.refusal.error;
    }
}

// A failed open leaves a port error behind, yet every other result's box must still have empty
// details; kLinkOk adds no box, so the loop checks only real errors.
TEST(LinkMessage, OnlyThePortThatCannotBeOpenedHasDetails) {
    LinkRig rig;
    rig.port.failOpen = true;
    EXPECT_EQ(rig.link.openPort(), -1);
    for (int result = kLinkOk; result <= kLinkPortNotOpen; ++result) {
        if (result != kLinkPortCannotOpen) rig.link.reportLinkError(0, result);
    }
    // Each box is checked with its text in the failure output, so a wrong details text shows which
    // result produced it.
    for (const MessageBox& box : rig.ui.boxes) EXPECT_EQ(box.details, "") << box.text;
}

}  // namespace
}  // namespace dun7::test
