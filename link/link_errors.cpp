#include <cstdio>
#include <string>
#include <utility>

#include "link/com_port_class.h"

namespace dun7 {

namespace {

constexpr const char* kWarning = "Предупреждение";
constexpr const char* kError = "Ошибка";

// Upper-case, at least two digits: exception 1 reads "01", 0x1A reads "1A".
std::string hexCode(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(code));
    return text;
}

MessageBox errorBox(std::string text) {
    return {std::move(text), kError, MsgIcon::Error, MsgButtons::Ok, MsgAnswer::Ok};
}

}  // namespace

void TComPortClass::reportLinkError(int deviceIndex, int result) {
    const LinkOutcome outcome = linkOutcomeOf(result);
    if (outcome == LinkOutcome::Ok) return;

    const std::string device = "устройство " + std::to_string(deviceIndex + 1) + " " + portName;
    MessageBox box{"", kWarning, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok};
    switch (outcome) {
        case LinkOutcome::DeviceBusy:
            box.text = device + " Идет запись базы данных. Ждите.";
            break;
        case LinkOutcome::ForeignReply:
            box.text = device + " ошибка приема данных ";
            break;
        case LinkOutcome::ReplyCutShort:
            box.text = device + " тайм-аут приема данных";
            break;
        case LinkOutcome::NoReply:
            box.text = device + " не отвечает на запрос";
            break;
        case LinkOutcome::CrcError:
            box.text = device + " ошибка контрольной суммы";
            break;
        case LinkOutcome::PortCannotOpen:
            box.text = " невозможно открыть последовательный порт ";
            break;
        case LinkOutcome::PortNotConfigured:
            box = errorBox("вероятно, порт не настроен");
            break;
        case LinkOutcome::PortLostOnPowerOff:
            box = errorBox("сбой настройки порта при выключении прибора");
            break;
        case LinkOutcome::PortSetupFailed:
            box = errorBox("ошибка настройки порта");
            break;
        case LinkOutcome::PortNotOpen:
            port_.close();
            box = errorBox("Не выбран COM-порт.");
            break;
        case LinkOutcome::PortFailure: {
            const std::string reason = lastPortError_.empty() ? "нет сведений" : lastPortError_;
            box = errorBox(device + " ошибка последовательного порта: " + reason);
            break;
        }
        case LinkOutcome::Ok:  // answered above
        case LinkOutcome::DeviceException:
            box.text = device + " ошибка обмена " + hexCode(result);
            break;
    }
    ui_.show(box);
}

}  // namespace dun7
