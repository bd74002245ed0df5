#include <string>

#include "cli/device_commands.h"
#include "cli/device_session.h"
#include "cli/scheme_input.h"
#include "cli/write_verify.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_load.h"
#include "transfer/headless_transfer_window.h"

namespace dun7::ctl {

int runWrite(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Write, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kWriteSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    const std::optional<SchemeFileContents> file = readSchemeArgument(line.schemePath, io.err);
    if (!file) return kExitBadFile;

    DeviceSession session(line, io, environment);
    ConsoleUi& ui = session.ui();
    // A freshly opened file is unchanged data that is to be sent all the same; the confirmation
    // is asked for when --confirm says so.
    ui.answer(kUnchangedDataQuestion, MsgAnswer::Yes);
    ui.answer(kRequestConfirmationQuestion, line.confirm ? MsgAnswer::Yes : MsgAnswer::No);

    // Opened as the programmer opens it: laid out, checked and repaired, the repair reported.
    SilentUi fieldFeedback;
    TProgDunClass model;
    model.ui = &fieldFeedback;
    model.accessLevel = 1;
    loadSchemeContents(model, *file);
    applySchemeLabels(model, *file);
    if (model.errorsCorrected == 1) {
        ui.show({scheme_file_text::kRepaired, scheme_file_text::kRepairedCaption, MsgIcon::Error,
                 MsgButtons::Ok, MsgAnswer::Ok});
        for (const std::string& note : model.repairNotes) io.err << "  " << note << '\n';
    }
    if (model.schemeCreated == 0) {
        io.err << "dun7ctl: " << line.schemePath << ": " << scheme_file_text::kNotSchemeFile
               << '\n';
        return kExitBadFile;
    }

    if (!session.openPort()) return kExitLink;
    // The file says which number the device is to have; the line reaches it at its present one.
    model.portDeviceIndex = session.deviceIndex();
    HeadlessTransferWindow window(model);
    DeviceTransfer transfer(model, session.link(), ui, window);
    const TransferResult result = transfer.OutPortClick();
    if (result.outcome == TransferOutcome::Completed) {
        io.out << "устройство " << line.deviceNumber << ": данные переданы";
        if (model.deviceIndex != session.deviceIndex())
            io.out << ", новый номер " << model.deviceIndex + 1;
        io.out << '\n';
        if (result.confirmAsked && result.confirmResult == kLinkOk)
            io.out << "устройство " << model.deviceIndex + 1 << ": запись подтверждена\n";
    }
    const int code = transferExitCode(result);
    if (code != kExitDone || !line.verify) return code;
    return verifyWrittenImage(session, environment.clock, model, *file, io);
}

}  // namespace dun7::ctl
