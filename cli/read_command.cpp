#include <string>

#include "cli/device_commands.h"
#include "cli/device_scheme_read.h"
#include "cli/device_session.h"
#include "model/fingerprint.h"
#include "schemefile/file_replace.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/utf8_path.h"

namespace dun7::ctl {

namespace {

void printRepairNotes(const TProgDunClass& model, Io io) {
    for (const std::string& note : model.repairNotes) io.err << "  " << note << '\n';
}

}  // namespace

int runRead(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Read, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kReadSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;

    SilentUi fieldFeedback;
    TProgDunClass model;
    model.ui = &fieldFeedback;
    if (const int code = readDeviceScheme(session, model, io); code != kExitDone) return code;
    printRepairNotes(model, io);

    const std::vector<std::uint8_t> bytes =
        encodeSchemeFile(schemeAfterRead(model, SchemeLabels::blank(model.inputCount())));
    if (!replaceFileContents(pathFromUtf8(line.outputPath), bytes)) {
        io.err << "dun7ctl: " << line.outputPath << ": " << scheme_file_text::kCannotCreate << '\n';
        return kExitBadFile;
    }
    io.out << "устройство " << line.deviceNumber << ": отпечаток конфигурации "
           << configurationFingerprint(model.image) << '\n';
    return kExitDone;
}

}  // namespace dun7::ctl
