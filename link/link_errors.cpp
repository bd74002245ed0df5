/*
 * Turns a transaction result code into the message box the operator sees, and explains why a port
 * would not open. reportLinkError maps the code through linkOutcomeOf, fills a warning or error
 * box for the outcome and shows it through ui_. For a port that cannot open, it attaches details
 * that portOpenExplanation derives from openTried_, portName and lastOpen_, the fields openPort
 * records. Those details match the failure only while those fields still hold the latest openPort
 * call.
 */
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
    // %X needs an unsigned argument; the 16-byte buffer holds any int printed this way.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(code));
    return text;
}

MessageBox errorBox(std::string text) {
    return {std::move(text), kError, MsgIcon::Error, MsgButtons::Ok, MsgAnswer::Ok};
}

// The box's details: a sentence each, the system's own words last.
std::string portOpenDetails(const TComPortClass::PortOpenExplanation& why) {
    // Each part gets its full stop here; the system's text is appended exactly as given.
    std::string details = "Причина: " + why.reason + '.';
    if (!why.remedy.empty()) details += "\nЧто делать: " + why.remedy + '.';
    if (!why.systemText.empty()) details += "\nСообщение системы: " + why.systemText;
    return details;
}

// "программой dun7prog (процесс 1234)", as much of it as the system told.
std::string holderWords(const std::optional<PortHolder>& holder) {
    // A missing holder, or a pid of 0 or less, names no process at all.
    if (!holder || holder->pid <= 0) return "другой программой";
    const std::string process = "(процесс " + std::to_string(holder->pid) + ")";
    if (holder->program.empty()) return "другой программой " + process;
    return "программой " + holder->program + " " + process;
}

}  // namespace

TComPortClass::PortOpenExplanation TComPortClass::portOpenExplanation() const {
    PortOpenExplanation why;
    // openPort sets openTried_ only when lineSettings() produced settings, so false here means
    // port_.open was never called.
    if (!openTried_) {
        // The link refused before asking the port layer: the dialog's settings always suit it,
        // so it was the name.
        why.reason = portName.empty() ? "порт не выбран"
                                      : "«" + portName +
                                            "» не имя порта: нужен путь к устройству, "
                                            "например /dev/ttyUSB0";
        return why;
    }
    // A successful last open leaves reason, remedy and system text all empty.
    if (lastOpen_.ok) return why;
    // The port layer's own text goes into the details whatever the fault.
    why.systemText = lastOpen_.error;
    switch (lastOpen_.fault) {
        case PortFault::NoSuchDevice:
            why.reason = "устройства " + portName + " нет в системе";
            why.remedy = "проверьте, что адаптер подключён, и выберите порт заново";
            break;
        case PortFault::AccessDenied:
            why.reason = "нет прав на чтение и запись " + portName;
            // When the port layer names the owning group, the remedy can give the exact command
            // that adds the user to it.
            why.remedy = lastOpen_.deviceGroup.empty()
                             ? "попросите администратора дать вам доступ к устройству"
                             : "устройство принадлежит группе " + lastOpen_.deviceGroup +
                                   ": выполните sudo usermod -aG " + lastOpen_.deviceGroup +
                                   " $USER и войдите в систему заново";
            break;
        case PortFault::InUse:
            why.reason = "порт " + portName + " занят " + holderWords(lastOpen_.holder);
            why.remedy = "закройте её и повторите";
            break;
        // Other gets no remedy; only the system text can tell the operator more.
        case PortFault::Other:
            why.reason = "система не дала открыть " + portName;
            break;
    }
    return why;
}

void TComPortClass::reportLinkError(int deviceIndex, int result) {
    const LinkOutcome outcome = linkOutcomeOf(result);
    // Ok shows nothing, so callers may pass every result through here.
    if (outcome == LinkOutcome::Ok) return;

    // Devices are numbered from 1 for the operator, so index 0 reads as device 1.
    const std::string device = "устройство " + std::to_string(deviceIndex + 1) + " " + portName;
    // The box starts as a warning; outcomes about the port itself replace it with an error box.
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
            // No device is named, because this code comes from the port settings command, not from
            // a transaction.
            box.text = " невозможно открыть последовательный порт ";
            box.details = portOpenDetails(portOpenExplanation());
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
            // When the port layer left no text, the operator is told there is no information.
            const std::string reason = lastPortError_.empty() ? "нет сведений" : lastPortError_;
            box = errorBox(device + " ошибка последовательного порта: " + reason);
            break;
        }
        // Ok cannot reach here; listing it keeps the switch covering every enumerator. Any other
        // code, including a refused function (1), is printed raw in hex, so exception 2 reads
        // "02".
        case LinkOutcome::Ok:  // answered above
        case LinkOutcome::DeviceException:
            box.text = device + " ошибка обмена " + hexCode(result);
            break;
    }
    // The box is shown whichever branch filled it.
    ui_.show(box);
}

}  // namespace dun7
