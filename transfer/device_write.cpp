#include <string>

#include "link/function_codes.h"
#include "transfer/device_transfer.h"

namespace dun7 {

namespace {

std::string variantText(std::int32_t codePart1, std::int32_t codePart2) {
    return std::to_string(codePart1) + "/" + std::to_string(codePart2);
}

}  // namespace

TransferResult DeviceTransfer::OutPortClick() {
    if (model_.accessLevel == 0) {
        warn("Ваш уровень доступа не позволяет\nпроизводить вывод в СОМ-порт");
        return {TransferOutcome::NotStarted};
    }
    window_.focusFirstControl();
    if (model_.schemeCreated == 0) {
        if (window_.confirmSchemeCreated()) window_.runExitCommand();
        return {TransferOutcome::NotStarted};
    }
    if (window_.readVariantCode()) return {TransferOutcome::NotStarted};
    model_.deriveDimensions();

    if (model_.modified == 0) {
        const MsgAnswer answer = ui_.show({kUnchangedDataQuestion, "Подтвердите передачу данных",
                                           MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No});
        if (answer != MsgAnswer::Yes) return {TransferOutcome::NotStarted};
    }

    const std::int32_t schemeCodePart1 = model_.codePart1();
    const std::int32_t schemeCodePart2 = model_.codePart2();
    if (auto stop = identify("\nДанные не переданы")) return *stop;
    if (model_.codePart1() != schemeCodePart1 || model_.codePart2() != schemeCodePart2) {
        TransferResult mismatch{TransferOutcome::VariantMismatch};
        mismatch.reportedCodePart1 = model_.codePart1();
        mismatch.reportedCodePart2 = model_.codePart2();
        mismatch.schemeCodePart1 = schemeCodePart1;
        mismatch.schemeCodePart2 = schemeCodePart2;
        // The box says only that they differ; which two variants they are is under it.
        warn("Передаваемая конфигурация\nне соответствует существующей",
             "Устройство " + std::to_string(model_.portDeviceIndex + 1) + ": исполнение " +
                 variantText(mismatch.reportedCodePart1, mismatch.reportedCodePart2) +
                 ".\nПередаваемая конфигурация: исполнение " +
                 variantText(schemeCodePart1, schemeCodePart2) + ".");
        return mismatch;
    }

    model_.setDeviceByte(static_cast<std::uint8_t>(model_.deviceIndex));
    if (window_.externalAckDown()) {
        model_.setDeviceByte(static_cast<std::uint8_t>(model_.deviceIndex + kExternalAckBit));
    }
    model_.packImage();
    model_.modified = 0;

    link_.pauseMs(kBetweenRequestsMs);
    const int result =
        link_.transact(model_.portDeviceIndex, kFnWriteImage,
                       static_cast<std::int32_t>(model_.image.size()), model_.image.data(), reply_);
    if (result != kLinkOk) return linkFailure(result);

    // The device answers from now on to the number its new configuration carries, even one
    // the "Устр. №" box does not list.
    window_.selectPortDevice(model_.deviceIndex);
    model_.portDeviceIndex = model_.deviceIndex;

    TransferResult done{TransferOutcome::Completed};
    const MsgAnswer answer =
        ui_.show({kRequestConfirmationQuestion, "Подтвердите необходимость запроса",
                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
    if (answer == MsgAnswer::Yes) {
        link_.pauseMs(kBeforeConfirmationMs);
        done.confirmAsked = true;
        done.confirmResult =
            link_.transact(model_.portDeviceIndex, kFnConfirmWrite, 0, nullptr, reply_);
        link_.reportLinkError(model_.portDeviceIndex, done.confirmResult);
    }

    window_.setTitle(deviceTitle(model_.deviceIndex));
    return done;
}

}  // namespace dun7
