/*
 * Compares a scheme file with the configuration a device holds. It parses the command line, reads
 * the file, opens the port, reads the device's scheme and lists the differences between the two.
 * With --json the outcome is printed as one JSON object that carries the difference lines;
 * otherwise the lines go to out. The exit code is 0 when they match, 3 when they differ, 2 for an
 * unreadable file, 4 when the port does not open, and otherwise the read's own code.
 */
#include <string>
#include <vector>

#include "cli/device_batch_summary.h"
#include "cli/device_commands.h"
#include "cli/device_outcome_json.h"
#include "cli/device_scheme_read.h"
#include "cli/scheme_diff.h"
#include "cli/scheme_input.h"
#include "model/fingerprint.h"
#include "model/scheme_image.h"
#include "schemefile/scheme_value_file.h"

namespace dun7::ctl {

int runDeviceDiff(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Diff, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kDeviceDiffSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    // The file is read before the port is opened, so a bad file ends with exit 2 without touching
    // the line.
    const std::optional<SchemeFileContents> file = readSchemeArgument(line.schemePath, io.err);
    if (!file) return kExitBadFile;

    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;
    const DeviceReadOutcome read = readDeviceScheme(session, io);
    // The outcome starts with the read's exit code, which stays as it is when the device gave no
    // scheme.
    DeviceBatchOutcome outcome{read.exitCode};
    std::vector<std::string> lines;
    if (read.device) {
        const Scheme& scheme = read.device->checked.scheme;
        // The device holds no labels: the file's stand in for them, so that they never differ.
        SchemeFileContents device = fileOf(scheme);
        device.labels = file->labels;
        lines = schemeDifferences(*file, device);
        outcome.variant =
            std::to_string(scheme.code.part1) + "/" + std::to_string(scheme.code.part2);
        outcome.fingerprint = configurationFingerprint(imageOf(scheme));
        outcome.exitCode = lines.empty() ? kExitDone : kExitFound;
        outcome.result = lines.empty() ? "совпадает с файлом"
                                       : "отличается (" + std::to_string(lines.size()) + ")";
        (line.json ? io.err : io.out) << "реквизиты не сравниваются: прибор их не хранит\n";
        if (!line.json) {
            for (const std::string& difference : lines) io.out << difference << '\n';
        }
    } else {
        outcome.result = batchFailureText(outcome.exitCode);
    }
    // The texts the session's console printed during the read become the outcome's message.
    outcome.message = session.ui().takeMessages();
    // The list is passed even when the read failed, so the JSON then carries an empty differences
    // array.
    if (line.json) printOutcomeJson(io.out, line.deviceNumber, outcome, &lines);
    return outcome.exitCode;
}

}  // namespace dun7::ctl
