#include <filesystem>
#include <string>
#include <system_error>

#include "cli/device_batch_summary.h"
#include "cli/device_commands.h"
#include "cli/device_outcome_json.h"
#include "cli/device_session.h"
#include "cli/line_batch.h"
#include "cli/scheme_input.h"
#include "cli/scheme_words.h"
#include "cli/write_verify.h"
#include "model/fingerprint.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_value_file.h"
#include "schemefile/utf8_path.h"
#include "transfer/device_batch.h"
#include "transfer/device_transfer.h"
#include "transfer/headless_transfer_window.h"

namespace dun7::ctl {

namespace {

// The tool writes with the access of the operator who may write; only the programmer's window
// has a reading-only level.
inline constexpr int kFullAccess = 1;

// What the summary says of a write that went through.
std::string writtenText(const Scheme& scheme, int deviceNumber, const TransferResult& result,
                        int code, bool verified) {
    std::string text = "записано";
    if (scheme.deviceIndex + 1 != deviceNumber)
        text += ", новый номер " + std::to_string(scheme.deviceIndex + 1);
    if (result.confirmAsked)
        text += result.confirmResult == kLinkOk ? ", подтверждено" : ", подтверждения нет";
    if (verified) text += code == kExitDone ? ", проверено" : ", записанное отличается";
    return text;
}

// Which number a written device answers to afterwards.
enum class DeviceNumbering {
    FromFile,    // one device: it takes the number the file carries, as the programmer does
    KeepDevice,  // a batch: each device keeps its own, or several would end on one address
};

inline constexpr const char* kBatchKeepsNumbers =
    "номер устройства из файла не используется: каждое устройство сохраняет свой номер";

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
                               DeviceNumbering numbering, bool portOpened, std::ostream& progress,
                               Io io) {
    ConsoleUi& ui = session.ui();
    // Opened as the programmer opens it: checked and repaired, the repair reported. A decoded
    // file always names a variant; one that did not would lay nothing out.
    if (!isValidVariant(file.codePart1, file.codePart2)) {
        io.err << "dun7ctl: " << printable(schemePath) << ": " << scheme_file_text::kNotSchemeFile
               << '\n';
        return {kExitBadFile, batchFailureText(kExitBadFile), schemePath};
    }
    const LoadedScheme loaded = schemeFromFile(file);
    if (!loaded.repairs.empty()) {
        ui.show({scheme_file_text::kRepaired, scheme_file_text::kRepairedCaption, MsgIcon::Error,
                 MsgButtons::Ok, MsgAnswer::Ok});
        for (const std::string& note : loaded.repairs) io.err << "  " << note << '\n';
    }

    if (!portOpened && !session.openPort()) return {kExitLink, "порт не открыт", schemePath};
    session.setDeviceNumber(deviceNumber);
    Scheme scheme = loaded.scheme;
    if (numbering == DeviceNumbering::KeepDevice) {
        scheme.deviceIndex = session.deviceIndex();
    } else if (scheme.deviceIndex != session.deviceIndex()) {
        // Said before anything is sent: after the write the device answers at the new number.
        progress << "устройство " << deviceNumber << " получит номер " << scheme.deviceIndex + 1
                 << '\n';
        progress.flush();
    }
    // A freshly opened file is unchanged data; the line reaches the device at its present
    // number.
    HeadlessTransferWindow window;
    window.toSend = SchemeToSend{scheme, session.deviceIndex(), false};
    DeviceTransfer transfer(session.link(), ui, window);
    ui.beginStep();
    const TransferResult result = transfer.OutPortClick(kFullAccess);
    ui.endStep(transferExitCode(result) != kExitDone, mismatchText(result, deviceNumber));
    DeviceBatchOutcome outcome{kExitDone, "", schemePath};
    outcome.variant = std::to_string(file.codePart1) + "/" + std::to_string(file.codePart2);
    if (result.outcome == TransferOutcome::Completed) {
        outcome.fingerprint = configurationFingerprint(*window.sent);
        progress << "устройство " << deviceNumber << ": данные переданы";
        if (scheme.deviceIndex != session.deviceIndex())
            progress << ", новый номер " << scheme.deviceIndex + 1;
        progress << '\n';
        if (result.confirmAsked && result.confirmResult == kLinkOk)
            progress << "устройство " << scheme.deviceIndex + 1 << ": запись подтверждена\n";
    }
    int code = transferExitCode(result);
    if (result.outcome != TransferOutcome::Completed) {
        outcome.exitCode = code;
        outcome.result = batchFailureText(code);
        if (result.outcome == TransferOutcome::ForeignDevice) outcome.variant.clear();
        return outcome;
    }
    const bool verify = code == kExitDone && line.verify;
    if (verify)
        code = verifyWrittenImage(session, environment.clock, result.lineIndex, *window.sent, file,
                                  io);
    outcome.exitCode = code;
    outcome.result = writtenText(scheme, deviceNumber, result, code, verify);
    return outcome;
}

// The file for each device of a batch: the folder's device-NN.dun, one file for all, or the
// files in the order of the devices.
std::string batchSchemePath(const DeviceCommandLine& line, int deviceNumber, std::size_t position) {
    if (line.schemePaths.size() > 1) return line.schemePaths[position];
    std::error_code error;
    if (std::filesystem::is_directory(pathFromUtf8(line.schemePath), error))
        return batchFilePath(line.schemePath, deviceNumber);
    return line.schemePath;
}

}  // namespace

int runWrite(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Write, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kWriteSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);
    // With --json, stdout carries the JSON alone and the running commentary goes to stderr.
    std::ostream& progress = line.json ? io.err : io.out;

    std::optional<SchemeFileContents> single;
    if (!line.deviceList) {
        single = readSchemeArgument(line.schemePath, io.err);
        if (!single) return kExitBadFile;
    }
    DeviceSession session(line, io, environment);
    // A freshly opened file is unchanged data that is to be sent all the same; the
    // confirmation is asked for when --confirm says so.
    session.ui().answer(kUnchangedDataQuestion, MsgAnswer::Yes);
    session.ui().answer(kRequestConfirmationQuestion,
                        line.confirm ? MsgAnswer::Yes : MsgAnswer::No);
    if (single) {
        DeviceBatchOutcome outcome =
            writeDevice(session, environment, line, line.deviceNumber, line.schemePath, *single,
                        DeviceNumbering::FromFile, false, progress, io);
        outcome.message = session.ui().takeMessages();
        if (line.json) printOutcomeJson(io.out, line.deviceNumber, outcome);
        return outcome.exitCode;
    }

    if (!session.openPort()) return kExitLink;
    const std::optional<DeviceBatchReport> report = runLineBatch(
        session, environment, line, io, progress, [&](int device, std::size_t position) {
            const std::string path = batchSchemePath(line, device, position);
            const std::optional<SchemeFileContents> file = readSchemeArgument(path, io.err);
            if (!file)
                return DeviceBatchOutcome{kExitBadFile, batchFailureText(kExitBadFile), path};
            return writeDevice(session, environment, line, device, path, *file,
                               DeviceNumbering::KeepDevice, true, progress, io);
        });
    if (!report) return kExitLink;
    if (line.json) printBatchJson(*report, io.out);
    if (!line.json) printBatchSummary(*report, io.out);
    progress << kBatchKeepsNumbers << '\n';
    return report->exitCode;
}

}  // namespace dun7::ctl
