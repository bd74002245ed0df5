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
    if (result == kLinkOk) return;

    const std::string device = "устройство " + std::to_string(deviceIndex + 1) + " " + portName;
    MessageBox box{"", kWarning, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok};
    switch (result) {
        case 6:
            box.text = device + " Идет запись базы данных. Ждите.";
            break;
        case kLinkForeignReply:
            box.text = device + " ошибка приема данных ";
            break;
        case kLinkReplyCutShort:
            box.text = device + " тайм-аут приема данных";
            break;
        case kLinkNoReply:
            box.text = device + " не отвечает на запрос";
            break;
        case kLinkCrcError:
            box.text = device + " ошибка контрольной суммы";
            break;
        case kLinkPortCannotOpen:
            box.text = " невозможно открыть последовательный порт ";
            break;
        case 133:
            box = errorBox("вероятно, порт не настроен");
            break;
        case 134:
            box = errorBox("сбой настройки порта при выключении прибора");
            break;
        case 135:
            box = errorBox("ошибка настройки порта");
            break;
        case kLinkPortNotOpen:
            port_.close();
            box = errorBox("Не выбран COM-порт.");
            break;
        case kLinkPortFailure: {
            const std::string reason = lastPortError_.empty() ? "нет сведений" : lastPortError_;
            box = errorBox(device + " ошибка последовательного порта: " + reason);
            break;
        }
        default:
            box.text = device + " ошибка обмена " + hexCode(result);
            break;
    }
    ui_.show(box);
}

}  // namespace dun7
