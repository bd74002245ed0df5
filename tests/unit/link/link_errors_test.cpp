#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "link_test_support.h"

namespace dun7::test {
namespace {

struct MessageCase {
    int result;
    std::string text;
    std::string caption;
    MsgIcon icon;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << "result " << c.result;
}

class LinkMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(LinkMessages, ForDeviceThreeOnCom1) {
    const MessageCase& c = GetParam();
    LinkRig rig;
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

const std::string kWarn = "Предупреждение";
const std::string kErr = "Ошибка";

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

TEST(LinkMessage, SuccessShowsNothing) {
    LinkRig rig;
    rig.link.reportLinkError(2, kLinkOk);
    EXPECT_TRUE(rig.ui.boxes.empty());
}

TEST(LinkMessage, NamesTheDeviceAndThePortInUse) {
    LinkRig rig;
    rig.link.portName = "/dev/ttyUSB0";
    rig.link.reportLinkError(30, kLinkNoReply);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "устройство 31 /dev/ttyUSB0 не отвечает на запрос");
}

}  // namespace
}  // namespace dun7::test
