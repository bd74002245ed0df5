#include <filesystem>
#include <string>
#include <system_error>

#include "cli/device_batch_summary.h"
#include "cli/device_commands.h"
#include "cli/device_scheme_read.h"
#include "cli/device_session.h"
#include "model/fingerprint.h"
#include "platform/files/durable_file.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/utf8_path.h"
#include "transfer/device_batch.h"

namespace dun7::ctl {

namespace {

void printRepairNotes(const TProgDunClass& model, Io io) {
    for (const std::string& note : model.repairNotes) io.err << "  " << note << '\n';
}

// Reads device deviceNumber on the session's open port and writes the scheme file the
// programmer would save after the read.
DeviceBatchOutcome readDevice(DeviceSession& session, int deviceNumber,
                              const std::string& outputPath, Io io) {
    session.setDeviceNumber(deviceNumber);
    SilentUi fieldFeedback;
    TProgDunClass model;
    model.ui = &fieldFeedback;
    if (const int code = readDeviceScheme(session, model, io); code != kExitDone)
        return {code, batchFailureText(code), ""};
    printRepairNotes(model, io);

    const std::vector<std::uint8_t> bytes =
        encodeSchemeFile(schemeAfterRead(model, SchemeLabels::blank(model.inputCount())));
    if (const FileOutcome written = replaceFileContents(pathFromUtf8(outputPath), bytes);
        !written) {
        io.err << "dun7ctl: " << outputPath << ": " << scheme_file_text::kCannotCreate << ": "
               << written.reason << '\n';
        return {kExitBadFile, "файл не записан", outputPath};
    }
    const std::string fingerprint = configurationFingerprint(model.image);
    io.out << "устройство " << deviceNumber << ": отпечаток конфигурации " << fingerprint << '\n';
    return {kExitDone, "прочитано, отпечаток " + fingerprint, outputPath};
}

// -o names a folder for several devices; made when it is not there yet.
bool prepareFolder(const std::string& folder, Io io) {
    std::error_code error;
    const std::filesystem::path path = pathFromUtf8(folder);
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path, error)) return true;
    io.err << "dun7ctl: " << folder << ": не папка и не может быть создана"
           << " (для нескольких устройств -o называет папку)\n";
    return false;
}

}  // namespace

int runRead(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Read, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kReadSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    if (line.deviceList && !prepareFolder(line.outputPath, io)) return kExitBadFile;
    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;
    if (!line.deviceList)
        return readDevice(session, line.deviceNumber, line.outputPath, io).exitCode;

    const DeviceBatchReport report = runDeviceBatch(line.deviceNumbers, [&](int device) {
        return readDevice(session, device, batchFilePath(line.outputPath, device), io);
    });
    printBatchSummary(report, io.out);
    return report.exitCode;
}

}  // namespace dun7::ctl
