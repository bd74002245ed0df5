#include "link/function_codes.h"
#include "model/scheme_image.h"
#include "model/scheme_repair.h"
#include "model/variant.h"
#include "transfer/device_replies.h"
#include "transfer/device_transfer.h"

namespace dun7 {

TransferResult DeviceTransfer::InPortClick(int lineIndex, VariantCode schemeCode) {
    auto identified = identify(lineIndex, "\nДанные не считаны");
    if (auto* stop = std::get_if<TransferResult>(&identified)) return *stop;
    const VariantCode code = std::get<std::optional<VariantCode>>(identified).value_or(schemeCode);

    link_.pauseMs(kBetweenRequestsMs);
    const int result = link_.transact(lineIndex, kFnReadImage, 0, nullptr, reply_);
    if (result != kLinkOk) return linkFailure(lineIndex, result);
    const Image image = imageFromReply(reply_);

    // A code that is no variant lays nothing out: records of another size must not be taken
    // into the scheme on screen, and the line keeps addressing the device the "Устр. №" box
    // still shows.
    if (!isValidVariant(code.part1, code.part2)) {
        window_.refuseDeviceVariant(code);
        TransferResult refused{TransferOutcome::VariantRefused};
        refused.lineIndex = lineIndex;
        refused.reportedCodePart1 = code.part1;
        refused.reportedCodePart2 = code.part2;
        return refused;
    }

    // The device byte names the device's own number, and bit 5 its external acknowledgement,
    // which stays on the last input of the device's variant even after a repair: the button is
    // what the next write or save puts into the device byte, so a stale state would silently
    // change the device's acknowledgement input. Five bits can name device 32, which no
    // request reaches: the check repairs it.
    const DeviceScheme device{code, image, repairScheme(schemeFromImage(code, image))};
    window_.showDeviceScheme(device);
    // Titled after the check: a device number no request can reach is repaired there.
    window_.setTitle(deviceTitle(device.checked.scheme.deviceIndex));
    if (!device.checked.notes.empty()) {
        ui_.show({"при чтении БД обнаружены и исправлены ошибки", "Ошибка", MsgIcon::Error,
                  MsgButtons::Ok, MsgAnswer::Ok});
    }
    TransferResult done{TransferOutcome::Completed};
    done.lineIndex = device.checked.scheme.deviceIndex;
    return done;
}

}  // namespace dun7
