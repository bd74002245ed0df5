#include "transfer/device_transfer.h"

#include "link/function_codes.h"
#include "transfer/device_replies.h"

namespace dun7 {

DeviceTransfer::DeviceTransfer(TProgDunClass& model, TComPortClass& link, Ui& ui,
                               TransferWindow& window)
    : model_(model), link_(link), ui_(ui), window_(window) {}

std::optional<TransferResult> DeviceTransfer::identify(const std::string& notTransferred) {
    const int result = link_.transact(model_.portDeviceIndex, kFnIdentify, 0, nullptr, reply_);
    if (result != kLinkOk) return linkFailure(result);

    const Identification device = parseIdentification(reply_);
    if (device.code) {
        // The model holds the device's variant code until a command reads the fields again.
        model_.setCodePart1(device.code->part1);
        model_.setCodePart2(device.code->part2);
        model_.deriveDimensions();
    }
    if (!device.ownFamily()) {
        warn("устройство " + std::to_string(model_.portDeviceIndex + 1) + " - не ДУН" +
             notTransferred);
        return TransferResult{TransferOutcome::ForeignDevice};
    }
    return std::nullopt;
}

TransferResult DeviceTransfer::linkFailure(int result) {
    link_.reportLinkError(model_.portDeviceIndex, result);
    return {TransferOutcome::LinkFailed, result};
}

void DeviceTransfer::warn(const std::string& text, const std::string& details) {
    ui_.show({text, "Предупреждение", MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, details});
}

std::string DeviceTransfer::deviceTitle(int deviceIndex) {
    return "Программатор ДУН-7 устройство " + std::to_string(deviceIndex + 1);
}

}  // namespace dun7
