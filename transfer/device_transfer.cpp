/*
 * Holds the steps the read and write commands share: identifying the device, turning a failed
 * transaction into a reported LinkFailed result, warning boxes and the window title. identify
 * comes first in both commands, and each later transaction overwrites the same reply buffer.
 */
#include "transfer/device_transfer.h"

#include "link/function_codes.h"
#include "transfer/device_replies.h"

namespace dun7 {

DeviceTransfer::DeviceTransfer(TComPortClass& link, Ui& ui, TransferWindow& window)
    : link_(link), ui_(ui), window_(window) {}

std::variant<TransferResult, std::optional<VariantCode>> DeviceTransfer::identify(
    int lineIndex, const std::string& notTransferred) {
    const int result = link_.transact(lineIndex, kFnIdentify, 0, nullptr, reply_);
    if (result != kLinkOk) return linkFailure(lineIndex, result);

    const Identification device = parseIdentification(reply_);
    if (!device.ownFamily()) {
        // lineIndex is the device number minus one, so the warning names the number the operator
        // sees.
        warn("устройство " + std::to_string(lineIndex + 1) + " - не ДУН" + notTransferred);
        TransferResult foreign{TransferOutcome::ForeignDevice};
        foreign.lineIndex = lineIndex;
        return foreign;
    }
    // The code is present only for a reply in this family's format; an empty optional lets each
    // caller substitute the scheme's code.
    return device.code;
}

TransferResult DeviceTransfer::linkFailure(int lineIndex, int result) {
    link_.reportLinkError(lineIndex, result);
    TransferResult failed{TransferOutcome::LinkFailed, result};
    failed.lineIndex = lineIndex;
    return failed;
}

void DeviceTransfer::warn(const std::string& text, const std::string& details) {
    ui_.show({text, "Предупреждение", MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, details});
}

std::string DeviceTransfer::deviceTitle(int deviceIndex) {
    return "Программатор ДУН-7 устройство " + std::to_string(deviceIndex + 1);
}

}  // namespace dun7
