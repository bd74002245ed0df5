#include <string>
#include <vector>

#include "cli/device_commands.h"
#include "cli/device_scheme_read.h"
#include "cli/scheme_diff.h"
#include "cli/scheme_input.h"

namespace dun7::ctl {

int runDeviceDiff(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Diff, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kDeviceDiffSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    const std::optional<SchemeFileContents> file = readSchemeArgument(line.schemePath, io.err);
    if (!file) return kExitBadFile;

    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;
    SilentUi fieldFeedback;
    TProgDunClass model;
    model.ui = &fieldFeedback;
    if (const int code = readDeviceScheme(session, model, io); code != kExitDone) return code;

    // The device holds no labels: the file's stand in for them, so that they never differ.
    const SchemeFileContents device = schemeAfterRead(model, file->labels);
    const std::vector<std::string> lines = schemeDifferences(*file, device);
    io.out << "реквизиты не сравниваются: прибор их не хранит\n";
    for (const std::string& difference : lines) io.out << difference << '\n';
    return lines.empty() ? kExitDone : kExitFound;
}

}  // namespace dun7::ctl
