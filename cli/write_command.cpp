#include <filesystem>
#include <string>
#include <system_error>

#include "cli/device_batch_summary.h"
#include "cli/device_commands.h"
#include "cli/device_session.h"
#include "cli/scheme_input.h"
#include "cli/scheme_words.h"
#include "cli/write_verify.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_load.h"
#include "schemefile/utf8_path.h"
#include "transfer/device_batch.h"
#include "transfer/headless_transfer_window.h"

namespace dun7::ctl {

namespace {

// What the summary says of a write that went through.
std::string writtenText(const TProgDunClass& model, int deviceNumber, const TransferResult& result,
                        int code, bool verified) {
    std::string text = "записано";
    if (model.deviceIndex + 1 != deviceNumber)
        text += ", новый номер " + std::to_string(model.deviceIndex + 1);
    if (result.confirmAsked)
        text += result.confirmResult == kLinkOk ? ", подтверждено" : ", подтверждения нет";
    if (verified) text += code == kExitDone ? ", проверено" : ", записанное отличается";
    return text;
}

// After the programmer's mismatch text: which device, and the two variants that differ.
std::string mismatchText(const TransferResult& result, int deviceNumber) {
    if (result.outcome != TransferOutcome::VariantMismatch) return {};
    return ": устройство " + std::to_string(deviceNumber) + " исполнения " +
           std::to_string(result.reportedCodePart1) + "/" +
           std::to_string(result.reportedCodePart2) + ", файл исполнения " +
           std::to_string(result.schemeCodePart1) + "/" + std::to_string(result.schemeCodePart2);
}

// Opens the scheme file as the programmer does and writes it to device deviceNumber. The port
// is opened here unless the caller, writing several devices, has opened it already.
DeviceBatchOutcome writeDevice(DeviceSession& session, DeviceEnvironment& environment,
                               const DeviceCommandLine& line, int deviceNumber,
                               const std::string& schemePath, const SchemeFileContents& file,
                               bool portOpened, Io io) {
    ConsoleUi& ui = session.ui();
    // Opened as the programmer opens it: laid out, checked and repaired, the repair reported.
    SilentUi fieldFeedback;
    TProgDunClass model;
    model.ui = &fieldFeedback;
    model.accessLevel = 1;
    loadSchemeContents(model, file);
    applySchemeLabels(model, file);
    if (model.errorsCorrected == 1) {
        ui.show({scheme_file_text::kRepaired, scheme_file_text::kRepairedCaption, MsgIcon::Error,
                 MsgButtons::Ok, MsgAnswer::Ok});
        for (const std::string& note : model.repairNotes) io.err << "  " << note << '\n';
    }
    if (model.schemeCreated == 0) {
        io.err << "dun7ctl: " << printable(schemePath) << ": " << scheme_file_text::kNotSchemeFile
               << '\n';
        return {kExitBadFile, batchFailureText(kExitBadFile), schemePath};
    }

    if (!portOpened && !session.openPort()) return {kExitLink, "порт не открыт", schemePath};
    session.setDeviceNumber(deviceNumber);
    // The file says which number the device is to have; the line reaches it at its present one.
    model.portDeviceIndex = session.deviceIndex();
    HeadlessTransferWindow window(model);
    DeviceTransfer transfer(model, session.link(), ui, window);
    ui.beginStep();
    const TransferResult result = transfer.OutPortClick();
    ui.endStep(transferExitCode(result) != kExitDone, mismatchText(result, deviceNumber));
    if (result.outcome == TransferOutcome::Completed) {
        io.out << "устройство " << deviceNumber << ": данные переданы";
        if (model.deviceIndex != session.deviceIndex())
            io.out << ", новый номер " << model.deviceIndex + 1;
        io.out << '\n';
        if (result.confirmAsked && result.confirmResult == kLinkOk)
            io.out << "устройство " << model.deviceIndex + 1 << ": запись подтверждена\n";
    }
    int code = transferExitCode(result);
    if (result.outcome != TransferOutcome::Completed)
        return {code, batchFailureText(code), schemePath};
    const bool verify = code == kExitDone && line.verify;
    if (verify) code = verifyWrittenImage(session, environment.clock, model, file, io);
    return {code, writtenText(model, deviceNumber, result, code, verify), schemePath};
}

// The file for each device of a batch: the folder's device-NN.dun, one file for all, or the
// files in the order of the devices.
std::string batchSchemePath(const DeviceCommandLine& line, std::size_t position) {
    if (line.schemePaths.size() > 1) return line.schemePaths[position];
    std::error_code error;
    if (std::filesystem::is_directory(pathFromUtf8(line.schemePath), error))
        return batchFilePath(line.schemePath, line.deviceNumbers[position]);
    return line.schemePath;
}

}  // namespace

int runWrite(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Write, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kWriteSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    if (!line.deviceList) {
        const std::optional<SchemeFileContents> file = readSchemeArgument(line.schemePath, io.err);
        if (!file) return kExitBadFile;
        DeviceSession session(line, io, environment);
        // A freshly opened file is unchanged data that is to be sent all the same; the
        // confirmation is asked for when --confirm says so.
        session.ui().answer(kUnchangedDataQuestion, MsgAnswer::Yes);
        session.ui().answer(kRequestConfirmationQuestion,
                            line.confirm ? MsgAnswer::Yes : MsgAnswer::No);
        return writeDevice(session, environment, line, line.deviceNumber, line.schemePath, *file,
                           false, io)
            .exitCode;
    }

    DeviceSession session(line, io, environment);
    session.ui().answer(kUnchangedDataQuestion, MsgAnswer::Yes);
    session.ui().answer(kRequestConfirmationQuestion,
                        line.confirm ? MsgAnswer::Yes : MsgAnswer::No);
    if (!session.openPort()) return kExitLink;
    std::size_t position = 0;
    const DeviceBatchReport report = runDeviceBatch(line.deviceNumbers, [&](int device) {
        const std::string path = batchSchemePath(line, position++);
        const std::optional<SchemeFileContents> file = readSchemeArgument(path, io.err);
        if (!file) return DeviceBatchOutcome{kExitBadFile, batchFailureText(kExitBadFile), path};
        return writeDevice(session, environment, line, device, path, *file, true, io);
    });
    printBatchSummary(report, io.out);
    return report.exitCode;
}

}  // namespace dun7::ctl
