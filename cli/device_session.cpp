#include "cli/device_session.h"

#include <string>
#include <vector>

#include "cli/port_name.h"
#include "cli/scheme_words.h"

namespace dun7::ctl {

DeviceSession::DeviceSession(const DeviceCommandLine& line, Io io, DeviceEnvironment& environment)
    : deviceIndex_(line.deviceNumber - 1),
      io_(io),
      port_(environment.port),
      tracer_(line.line.trace ? std::make_unique<TracingSerialPort>(environment.port, io.err,
                                                                    environment.traceClock)
                              : nullptr),
      ui_(io.err),
      link_(tracer_ ? static_cast<SerialPort&>(*tracer_) : environment.port, environment.clock,
            ui_) {
    if (tracer_) ui_.setBeforeMessage([this] { tracer_->flushReceived(); });
    LineSettings settings = line.line.settings;
    settings.portName = resolvePortName(line.port, environment.portFolders);
    link_.setLineSettings(settings);
    link_.preSendDelayMs = line.line.pauseMs;
    link_.stage1Attempts = line.line.attempts;
    link_.stage2Attempts = 2 * line.line.attempts;
    ReadTimeouts timeouts;
    timeouts.wholeMs = line.line.replyTimeoutMs.value_or(timeouts.wholeMs);
    port_.setReadTimeouts(timeouts);
}

DeviceSession::~DeviceSession() {
    link_.closePort();
}

bool DeviceSession::openPort() {
    // The link tells a window's operator in a box and keeps the why (a busy port: the program
    // and process that have it) for its details. A terminal gets it all in one line.
    std::vector<MessageBox> held;
    ui_.holdInto(&held);
    const bool opened = link_.openPort() == 0;
    if (!opened) link_.reportLinkError(deviceIndex(), kLinkPortCannotOpen);
    ui_.holdInto(nullptr);
    if (opened) {
        // Opened after all (a close that failed first): the boxes say so as they always have.
        for (const MessageBox& box : held) ui_.show(box);
        return true;
    }
    TComPortClass::PortOpenExplanation why = link_.portOpenExplanation();
    if (link_.portName.find('/') == std::string::npos && !link_.portName.empty()) {
        // A bare name that no running dun7sim registered and no device file has: most likely
        // a virtual device that was stopped or never started.
        why.reason =
            "dun7sim " + printable(link_.portName) + " не запущен, и устройства с таким именем нет";
        why.remedy = "запустите dun7sim или назовите порт путём, например /dev/ttyUSB0";
    }
    io_.err << "dun7ctl: " << printable(link_.portName)
            << ": невозможно открыть последовательный порт: " << why.reason;
    if (!why.remedy.empty()) io_.err << "; " << why.remedy;
    // A fault with no words of ours: the system's own are all the operator gets.
    if (why.remedy.empty() && !why.systemText.empty())
        io_.err << " (сообщение системы: " << why.systemText << ')';
    io_.err << '\n';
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
