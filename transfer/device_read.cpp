#include "link/function_codes.h"
#include "model/variant.h"
#include "transfer/device_replies.h"
#include "transfer/device_transfer.h"

namespace dun7 {

TransferResult DeviceTransfer::InPortClick() {
    model_.resetRepairs();
    const std::int32_t schemeCodePart1 = model_.codePart1();
    const std::int32_t schemeCodePart2 = model_.codePart2();

    if (auto stop = identify("\nДанные не считаны")) return *stop;
    // The external-acknowledgement label goes on the last input of the device's variant.
    const VariantDimensions deviceDimensions = model_.dimensions();

    link_.pauseMs(kBetweenRequestsMs);
    const int result = link_.transact(model_.portDeviceIndex, kFnReadImage, 0, nullptr, reply_);
    if (result != kLinkOk) return linkFailure(result);

    model_.image = imageFromReply(reply_);
    const std::uint8_t deviceByte = model_.deviceByte();

    window_.showVariantCode(model_.codePart1(), model_.codePart2());
    const std::int32_t previousPortDeviceIndex = model_.portDeviceIndex;
    const std::int32_t deviceIndex = deviceByte & kDeviceIndexMask;
    model_.portDeviceIndex = deviceIndex;
    window_.createConfiguration();
    // The create command refuses a code that is no variant (with its own feedback on the field)
    // and leaves the previous scheme laid out: records of another size must not be unpacked
    // into it, and the line keeps addressing the device the "Устр. №" box still shows. The
    // fields go back to the scheme's code, or the next save would pack the scheme by whatever
    // the refusal left in them.
    if (!isValidVariant(model_.codePart1(), model_.codePart2())) {
        TransferResult refused{TransferOutcome::VariantRefused};
        refused.reportedCodePart1 = model_.codePart1();
        refused.reportedCodePart2 = model_.codePart2();
        model_.portDeviceIndex = previousPortDeviceIndex;
        model_.setCodePart1(schemeCodePart1);
        model_.setCodePart2(schemeCodePart2);
        model_.deriveDimensions();
        window_.showVariantCode(schemeCodePart1, schemeCodePart2);
        return refused;
    }

    window_.selectDeviceNumbers(deviceIndex);
    // Five bits can name device 32, which the boxes do not list: the check below repairs it.
    model_.portDeviceIndex = deviceIndex;
    model_.deviceIndex = deviceIndex;

    model_.unpackImage();
    window_.checkAndRefresh();
    // Titled after the check: a device number no request can reach is repaired there.
    window_.setTitle(deviceTitle(model_.deviceIndex));
    if (model_.errorsCorrected == 1) {
        ui_.show({"при чтении БД обнаружены и исправлены ошибки", "Ошибка", MsgIcon::Error,
                  MsgButtons::Ok, MsgAnswer::Ok});
    }
    // Shown after a repair too: the button is what the next write or save puts into the
    // device byte, so a stale state would silently change the device's acknowledgement input.
    const bool externalAck = (deviceByte & kExternalAckBit) != 0;
    window_.showExternalAck(externalAck,
                            slotOfInput(deviceDimensions, deviceDimensions.inputCount - 1));
    return {TransferOutcome::Completed};
}

}  // namespace dun7
