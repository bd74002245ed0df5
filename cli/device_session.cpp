#include "cli/device_session.h"

#include <string>

#include "cli/port_name.h"

namespace dun7::ctl {

DeviceSession::DeviceSession(const DeviceCommandLine& line, Io io, DeviceEnvironment& environment)
    : deviceIndex_(line.deviceNumber - 1),
      io_(io),
      tracer_(line.line.trace ? std::make_unique<TracingSerialPort>(environment.port, io.err,
                                                                    environment.traceTimestamp)
                              : nullptr),
      ui_(io.err),
      link_(tracer_ ? static_cast<SerialPort&>(*tracer_) : environment.port, environment.clock,
            ui_) {
    if (tracer_) ui_.setBeforeMessage([this] { tracer_->flushReceived(); });
    LineSettings settings = line.line.settings;
    settings.portName = resolvePortName(line.port, environment.portFolders);
    link_.setLineSettings(settings);
    link_.preSendDelayMs = line.line.pauseMs;
}

DeviceSession::~DeviceSession() {
    link_.closePort();
}

bool DeviceSession::openPort() {
    if (link_.openPort() == 0) return true;
    // With the line options checked already, a refusal without a word from the port layer can
    // only be the name: neither a device path nor a port name the link knows.
    const std::string reason =
        link_.lastPortError().empty() ? "нет такого порта" : link_.lastPortError();
    io_.err << "dun7ctl: " << link_.portName << ": " << reason << '\n';
    link_.reportLinkError(deviceIndex(), kLinkPortCannotOpen);
    return false;
}

int transferExitCode(const TransferResult& result) {
    switch (result.outcome) {
        case TransferOutcome::Completed:
            // The image went out; a confirmation that did not come is still a failed write.
            return result.confirmAsked && result.confirmResult != kLinkOk ? kExitLink : kExitDone;
        case TransferOutcome::NotStarted:
            // Only a scheme the model refuses stops a command-line write before it starts.
            return kExitBadFile;
        case TransferOutcome::LinkFailed:
            return kExitLink;
        case TransferOutcome::ForeignDevice:
        case TransferOutcome::VariantMismatch:
        case TransferOutcome::VariantRefused:
            return kExitDevice;
    }
    return kExitLink;
}

}  // namespace dun7::ctl
