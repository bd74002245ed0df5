#include "cli/device_scheme_read.h"

#include "transfer/device_transfer.h"
#include "transfer/headless_transfer_window.h"

namespace dun7::ctl {

DeviceReadOutcome readDeviceScheme(DeviceSession& session, Io io) {
    HeadlessTransferWindow window;
    DeviceTransfer transfer(session.link(), session.ui(), window);

    session.ui().beginStep();
    // No scheme is on screen: a device that names no variant is refused like one of no variant.
    const TransferResult result = transfer.InPortClick(session.deviceIndex(), VariantCode{});
    session.ui().endStep(transferExitCode(result) != kExitDone);
    if (result.outcome == TransferOutcome::VariantRefused) {
        io.err << "dun7ctl: устройство " << session.deviceIndex() + 1 << " сообщает исполнение "
               << result.reportedCodePart1 << "/" << result.reportedCodePart2 << ", которого нет\n";
    }
    return {transferExitCode(result), std::move(window.read)};
}

}  // namespace dun7::ctl
