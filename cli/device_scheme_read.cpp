#include "cli/device_scheme_read.h"

#include "cli/console_ui.h"
#include "transfer/headless_transfer_window.h"

namespace dun7::ctl {

int readDeviceScheme(DeviceSession& session, TProgDunClass& model, Io io) {
    model.accessLevel = 1;
    model.portDeviceIndex = session.deviceIndex();
    HeadlessTransferWindow window(model);
    DeviceTransfer transfer(model, session.link(), session.ui(), window);

    session.ui().beginStep();
    const TransferResult result = transfer.InPortClick();
    session.ui().endStep(transferExitCode(result) != kExitDone);
    if (result.outcome == TransferOutcome::VariantRefused) {
        io.err << "dun7ctl: устройство " << session.deviceIndex() + 1 << " сообщает исполнение "
               << result.reportedCodePart1 << "/" << result.reportedCodePart2 << ", которого нет\n";
    }
    return transferExitCode(result);
}

SchemeFileContents schemeAfterRead(TProgDunClass& model, const SchemeLabels& labels) {
    std::uint8_t deviceByte = static_cast<std::uint8_t>(model.deviceIndex & kDeviceIndexMask);
    if (model.externalAck()) deviceByte |= kExternalAckBit;
    model.setDeviceByte(deviceByte);
    return schemeContentsOf(model, labels);
}

}  // namespace dun7::ctl
