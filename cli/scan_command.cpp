/*
 * Runs the bus scan. It parses the scan command line, opens the serial port through DeviceSession
 * and polls every address from scanFrom to scanTo with scanBus. It then prints the answering
 * devices as a JSON array or a text table, plus a one-line summary. While polling, a progress line
 * on stderr is redrawn for each address when allowed. A port failure and an empty answer list both
 * end in kExitLink, and for an empty list the summary is printed first.
 */
#include <cstdio>
#include <string>

#include "cli/device_commands.h"
#include "cli/device_session.h"
#include "cli/json_writer.h"
#include "cli/scheme_words.h"
#include "cli/text_table.h"
#include "transfer/bus_scan.h"

namespace dun7::ctl {

namespace {

std::string variantOf(const ScanAnswer& answer) {
    // Only own-family answers carry a variant; every other kind gets an empty string, which the
    // table shows as a dash and JSON keeps as "".
    if (answer.verdict != ScanVerdict::OwnFamily) return "";
    return std::to_string(answer.codePart1) + "/" + std::to_string(answer.codePart2);
}

std::string kindOf(const ScanAnswer& answer) {
    switch (answer.verdict) {
        case ScanVerdict::OwnFamily:
            return "ДУН-7";
        case ScanVerdict::OtherDevice:
            return "другой прибор";
        case ScanVerdict::Exception:
            return "исключение " + std::to_string(answer.code);
        case ScanVerdict::Garbled:
            return "искажённый ответ (код " + std::to_string(answer.code) + ")";
    }
    return "";
}

std::string seconds(std::int64_t ms) {
    char text[32];
    // Milliseconds become seconds with one decimal; for example, 1500 gives "1.5 с".
    std::snprintf(text, sizeof text, "%.1f с", static_cast<double>(ms) / 1000.0);
    return text;
}

void printJson(const ScanResult& result, Io io) {
    JsonWriter json(io.out);
    json.beginArray();
    for (const ScanAnswer& answer : result.answers) {
        json.beginObject();
        json.member("device", answer.deviceNumber);
        json.member("variant", variantOf(answer));
        json.member("kind", kindOf(answer));
        json.endObject();
    }
    json.endArray();
}

void printTable(const ScanResult& result, Io io) {
    TextTable table;
    table.addRow({"устройство", "исполнение", "вид"});
    for (const ScanAnswer& answer : result.answers) {
        const std::string variant = variantOf(answer);
        table.addRow(
            {std::to_string(answer.deviceNumber), variant.empty() ? "-" : variant, kindOf(answer)});
    }
    table.print(io.out);
}

// One line on the terminal, rewritten for every address and wiped at the end.
class ScanProgress {
public:
    ScanProgress(std::ostream& err, ScanRange range) : err_(err), range_(range) {}
    // The carriage return goes back to the start of the line without a newline, so each address
    // overwrites the last text; the flush makes it appear at once.
    void show(int device) {
        err_ << "\rопрос: устройство " << device << " (" << range_.first << ".." << range_.last
             << ")" << std::flush;
    }
    // Returns to the start of the line and erases to its end with the terminal erase-line
    // sequence, so nothing of the progress text is left.
    void wipe() { err_ << "\r\x1b[K" << std::flush; }

private:
    std::ostream& err_;
    ScanRange range_;
};

}  // namespace

int runScan(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Scan, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kScanSynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;

    const ScanRange range{line.scanFrom, line.scanTo};
    // Progress would garble a trace and means nothing in a log: only on a terminal, and only
    // when the trace is off.
    const bool showProgress = environment.errIsTerminal && !line.line.trace;
    ScanProgress progress(io.err, range);
    // The callback is an empty std::function when progress is off; the reply timeout falls back to
    // kScanReplyMarginMs when none was given.
    const ScanResult result =
        scanBus(session.link(), session.linePort(), session.readingPort(), environment.clock, range,
                showProgress ? std::function<void(int)>([&](int device) { progress.show(device); })
                             : std::function<void(int)>(),
                line.line.replyTimeoutMs.value_or(kScanReplyMarginMs));
    // The line is wiped before any output, so the table or summary does not start after leftover
    // progress text.
    if (showProgress) progress.wipe();

    if (result.portFailed) {
        io.err << "dun7ctl: " << printable(session.link().portName)
               << ": сбой последовательного порта при опросе: " << result.portError << '\n';
        return kExitLink;
    }
    // The address count is inclusive; for example, 1..32 gives 32.
    const std::string summary =
        "опрошено адресов " + std::to_string(range.last - range.first + 1) + " (" +
        std::to_string(range.first) + ".." + std::to_string(range.last) + "), ответили " +
        std::to_string(result.answers.size()) + ", за " + seconds(result.elapsedMs);
    // In JSON mode the summary goes to stderr, so stdout holds only the JSON array.
    if (line.json) {
        printJson(result, io);
        io.err << summary << '\n';
    } else {
        if (!result.answers.empty()) printTable(result, io);
        io.out << summary << '\n';
    }
    // This check runs after printing, so the summary, and in JSON mode an empty array, are still
    // written before the failure exit.
    if (result.answers.empty()) {
        io.err << "dun7ctl: ни одно устройство не ответило\n";
        return kExitLink;
    }
    return kExitDone;
}

}  // namespace dun7::ctl
