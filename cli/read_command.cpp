#include <filesystem>
#include <string>
#include <system_error>

#include "cli/device_batch_summary.h"
#include "cli/device_commands.h"
#include "cli/device_outcome_json.h"
#include "cli/device_scheme_read.h"
#include "cli/device_session.h"
#include "cli/line_batch.h"
#include "cli/scheme_words.h"
#include "model/fingerprint.h"
#include "model/scheme_image.h"
#include "platform/files/durable_file.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_value_file.h"
#include "schemefile/utf8_path.h"
#include "transfer/device_batch.h"

namespace dun7::ctl {

namespace {

std::string variantOf(const Scheme& scheme) {
    return std::to_string(scheme.code.part1) + "/" + std::to_string(scheme.code.part2);
}

// Reads device deviceNumber on the session's open port and writes the scheme file the
// programmer would save after the read.
DeviceBatchOutcome readDevice(DeviceSession& session, int deviceNumber,
                              const std::string& outputPath, std::ostream& progress, Io io) {
    session.setDeviceNumber(deviceNumber);
    const DeviceReadOutcome read = readDeviceScheme(session, io);
    if (!read.device) return {read.exitCode, batchFailureText(read.exitCode)};
    const DeviceScheme& device = *read.device;
    for (const std::string& note : device.checked.notes) io.err << "  " << note << '\n';

    // The device keeps no labels: the file gets blank ones.
    const std::vector<std::uint8_t> bytes = encodeSchemeFile(fileOf(device.checked.scheme));
    DeviceBatchOutcome outcome{kExitDone, "", outputPath, variantOf(device.checked.scheme),
                               configurationFingerprint(imageOf(device.checked.scheme))};
    if (const FileOutcome written = replaceFileContents(pathFromUtf8(outputPath), bytes);
        !written) {
        io.err << "dun7ctl: " << printable(outputPath) << ": " << scheme_file_text::kCannotCreate
               << ": " << written.reason << '\n';
        outcome.exitCode = kExitBadFile;
        outcome.result = "файл не записан";
        return outcome;
    }
    progress << "устройство " << deviceNumber << ": отпечаток конфигурации " << outcome.fingerprint
             << '\n';
    outcome.result = "прочитано, отпечаток " + outcome.fingerprint;
    return outcome;
}

// -o names a folder for several devices; made when it is not there yet.
bool prepareFolder(const std::string& folder, Io io) {
    std::error_code error;
    const std::filesystem::path path = pathFromUtf8(folder);
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path, error)) return true;
    io.err << "dun7ctl: " << printable(folder) << ": не папка и не может быть создана"
           << " (для нескольких устройств -o называет папку)\n";
    return false;
}

// One device is read into one file: a folder (or a name ending in '/') for it is a mistake
// better told before the device is asked, not after it has been read.
bool outputIsFile(const std::string& path, int deviceNumber, Io io) {
    std::error_code error;
    if (!path.ends_with('/') && !std::filesystem::is_directory(pathFromUtf8(path), error))
        return true;
    io.err << "dun7ctl: " << printable(path)
           << ": папка, а для одного устройства -o называет файл, например "
           << printable(batchFilePath(path, deviceNumber)) << '\n';
    return false;
}

}  // namespace

int runRead(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Read, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kReadSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    if (line.deviceList && !prepareFolder(line.outputPath, io)) return kExitBadFile;
    if (!line.deviceList && !outputIsFile(line.outputPath, line.deviceNumber, io))
        return kExitBadFile;
    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;
    // With --json, stdout carries the JSON alone and the running commentary goes to stderr.
    std::ostream& progress = line.json ? io.err : io.out;
    if (!line.deviceList) {
        DeviceBatchOutcome outcome =
            readDevice(session, line.deviceNumber, line.outputPath, progress, io);
        outcome.message = session.ui().takeMessages();
        if (line.json) printOutcomeJson(io.out, line.deviceNumber, outcome);
        return outcome.exitCode;
    }

    const std::optional<DeviceBatchReport> report =
        runLineBatch(session, environment, line, io, progress, [&](int device, std::size_t) {
            return readDevice(session, device, batchFilePath(line.outputPath, device), progress,
                              io);
        });
    if (!report) return kExitLink;
    if (line.json) {
        printBatchJson(*report, io.out);
    } else {
        printBatchSummary(*report, io.out);
    }
    return report->exitCode;
}

}  // namespace dun7::ctl
