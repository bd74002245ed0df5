/*
 * Runs one procedure over several devices on one open port. It first polls the asked addresses, or
 * all of 1..31 when the devices found are wanted, and in that case drops those that gave no
 * answer. The silent ones are reported at once; then each device in order gets either the
 * procedure or a fixed no-answer outcome.
 */
#include "cli/line_batch.h"

#include <algorithm>

#include "cli/scheme_words.h"
#include "transfer/bus_scan.h"

namespace dun7::ctl {

namespace {

constexpr int kFirstDevice = 1;
constexpr int kLastDevice = 31;

DeviceBatchOutcome silentDevice() {
    DeviceBatchOutcome outcome{kExitLink, "нет ответа"};
    outcome.silent = true;
    return outcome;
}

}  // namespace

std::optional<DeviceBatchReport> runLineBatch(DeviceSession& session,
                                              DeviceEnvironment& environment,
                                              const DeviceCommandLine& line, Io io,
                                              std::ostream& progress,
                                              const BatchDeviceProcedure& oneDevice) {
    std::vector<int> asked = line.deviceNumbers;
    if (line.devicesFound) {
        asked.clear();
        for (int device = kFirstDevice; device <= kLastDevice; ++device) asked.push_back(device);
    }
    // A reply timeout given on the line replaces the poll's default margin.
    const ScanResult scan =
        scanAddresses(session.link(), session.linePort(), session.readingPort(), environment.clock,
                      asked, {}, line.line.replyTimeoutMs.value_or(kScanReplyMarginMs));
    if (scan.portFailed) {
        io.err << "dun7ctl: " << printable(session.link().portName)
               << ": сбой последовательного порта при опросе: " << scan.portError << '\n';
        return std::nullopt;
    }

    std::vector<int> devices = asked;
    if (line.devicesFound) {
        // Only the devices-found form narrows the list, so a device named on the line that stays
        // silent is kept and reported as silent.
        std::erase_if(devices, [&](int device) { return !answered(scan, device); });
        if (devices.empty()) {
            io.err << "dun7ctl: ни одно устройство не ответило (опрошены адреса 1..31)\n";
            return std::nullopt;
        }
    }

    // The silent ones are told first, at once: the line's state is known before any long
    // procedure starts.
    for (const int device : devices) {
        if (!answered(scan, device)) progress << "устройство " << device << ": нет ответа\n";
    }
    progress.flush();

    (void)session.ui().takeMessages();  // said of the port, not of a device
    std::size_t position = 0;
    DeviceBatchReport report = runDeviceBatch(devices, [&](int device) {
        // place counts every device, silent ones included, so the procedure gets the device's
        // position in the whole list.
        const std::size_t place = position++;
        if (!answered(scan, device)) return silentDevice();
        DeviceBatchOutcome outcome = oneDevice(device, place);
        // An outcome that set its own message keeps it; otherwise the messages the UI gathered for
        // this device become its message.
        if (outcome.message.empty()) outcome.message = session.ui().takeMessages();
        progress.flush();
        return outcome;
    });
    return report;
}

}  // namespace dun7::ctl
