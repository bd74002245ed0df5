#include "transfer/device_transfer.h"

#include "link/function_codes.h"

namespace dun7 {

DeviceTransfer::DeviceTransfer(TProgDunClass& model, TComPortClass& link, Ui& ui,
                               TransferWindow& window)
    : model_(model), link_(link), ui_(ui), window_(window) {}

std::optional<TransferResult> DeviceTransfer::identify(const std::string& notTransferred) {
    const int result = link_.transact(model_.portDeviceIndex, kFnIdentify, 0, nullptr, reply_);
    if (result != kLinkOk) return linkFailure(result);

    model_.acceptIdentification(kFnIdentify, reply_);
    if (model_.deviceType() != kDeviceTypeOwnFamily) {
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
