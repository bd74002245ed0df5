/*
 * Writes the window's scheme to a device in a fixed order: access check, scheme presence, the
 * unchanged-data question, identification, variant comparison, the write, then an optional
 * confirmation. Each refusal returns before the image is sent, with NotStarted, ForeignDevice,
 * LinkFailed or VariantMismatch. Once the write succeeds, the device is addressed by the scheme's
 * own number. The window's port box, the result's lineIndex, the confirmation request and the
 * title all follow that number.
 */
#include <string>

#include "link/function_codes.h"
#include "model/scheme_image.h"
#include "transfer/device_transfer.h"

namespace dun7 {

namespace {

std::string variantText(std::int32_t codePart1, std::int32_t codePart2) {
    return std::to_string(codePart1) + "/" + std::to_string(codePart2);
}

}  // namespace

TransferResult DeviceTransfer::OutPortClick(int accessLevel) {
    // Level 0 means reading only; the result keeps lineIndex 0, since no device has been chosen
    // yet.
    if (accessLevel == 0) {
        warn("Ваш уровень доступа не позволяет\nпроизводить вывод в СОМ-порт");
        return {TransferOutcome::NotStarted};
    }
    window_.focusFirstControl();
    if (!window_.schemeCreated()) {
        // Without a scheme nothing is sent; the exit command runs only when the operator confirms.
        if (window_.confirmSchemeCreated()) window_.runExitCommand();
        return {TransferOutcome::NotStarted};
    }
    const std::optional<SchemeToSend> toSend = window_.readSchemeToSend();
    if (!toSend) return {TransferOutcome::NotStarted};
    const Scheme& scheme = toSend->scheme;
    const int lineIndex = toSend->lineIndex;

    // An unmodified scheme is sent only on an explicit Yes, with No as the default answer;
    // declining keeps the chosen lineIndex in the result.
    if (!toSend->modified) {
        const MsgAnswer answer = ui_.show({kUnchangedDataQuestion, "Подтвердите передачу данных",
                                           MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No});
        if (answer != MsgAnswer::Yes) {
            TransferResult declined{TransferOutcome::NotStarted};
            declined.lineIndex = lineIndex;
            return declined;
        }
    }

    auto identified = identify(lineIndex, "\nДанные не переданы");
    if (auto* stop = std::get_if<TransferResult>(&identified)) return *stop;
    // A device that names no variant is taken to be of the scheme's.
    const VariantCode deviceCode =
        std::get<std::optional<VariantCode>>(identified).value_or(scheme.code);
    // Suppose the device reports 24/8 and the scheme is 24/16. Nothing is written, and both codes
    // go into the result and into the warning's details.
    if (deviceCode != scheme.code) {
        TransferResult mismatch{TransferOutcome::VariantMismatch};
        mismatch.lineIndex = lineIndex;
        mismatch.reportedCodePart1 = deviceCode.part1;
        mismatch.reportedCodePart2 = deviceCode.part2;
        mismatch.schemeCodePart1 = scheme.code.part1;
        mismatch.schemeCodePart2 = scheme.code.part2;
        // The box says only that they differ; which two variants they are is under it.
        warn("Передаваемая конфигурация\nне соответствует существующей",
             "Устройство " + std::to_string(lineIndex + 1) + ": исполнение " +
                 variantText(deviceCode.part1, deviceCode.part2) +
                 ".\nПередаваемая конфигурация: исполнение " +
                 variantText(scheme.code.part1, scheme.code.part2) + ".");
        return mismatch;
    }

    // The device byte is built afresh from the scheme's device number and acknowledgement.
    Image image = imageOf(scheme);
    window_.sending(image);

    // The identification has just been answered; the device needs this pause before it takes the
    // write.
    link_.pauseMs(kBetweenRequestsMs);
    const int result = link_.transact(
        lineIndex, kFnWriteImage, static_cast<std::int32_t>(image.size()), image.data(), reply_);
    if (result != kLinkOk) return linkFailure(lineIndex, result);

    // The device answers from now on to the number its new configuration carries, even one
    // the "Устр. №" box does not list.
    window_.selectPortDevice(scheme.deviceIndex);
    TransferResult done{TransferOutcome::Completed};
    done.lineIndex = scheme.deviceIndex;

    const MsgAnswer answer =
        ui_.show({kRequestConfirmationQuestion, "Подтвердите необходимость запроса",
                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
    if (answer == MsgAnswer::Yes) {
        // The confirmation goes to the new address after a second for storing the image. Its code
        // is kept in the result and passed to reportLinkError, but the outcome stays Completed.
        link_.pauseMs(kBeforeConfirmationMs);
        done.confirmAsked = true;
        done.confirmResult = link_.transact(done.lineIndex, kFnConfirmWrite, 0, nullptr, reply_);
        link_.reportLinkError(done.lineIndex, done.confirmResult);
    }

    window_.setTitle(deviceTitle(scheme.deviceIndex));
    return done;
}

}  // namespace dun7
