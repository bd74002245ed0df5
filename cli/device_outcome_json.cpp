/*
 * Writes device outcomes as JSON: one object for a single device, or an array of such objects for
 * a batch. outcomeWord turns an outcome into a fixed English word, and a silent device reads as
 * "no-answer" whatever its exit code is.
 */
#include "cli/device_outcome_json.h"

#include "cli/ctl_command.h"

namespace dun7::ctl {

std::string outcomeWord(const DeviceBatchOutcome& outcome) {
    if (outcome.silent) return "no-answer";
    switch (outcome.exitCode) {
        case kExitDone:
            return "ok";
        case kExitFound:
            return "differs";
        case kExitBadFile:
            return "bad-file";
        case kExitLink:
            return "link-failure";
        case kExitDevice:
            return "wrong-device";
        case kExitVerify:
            return "verify-failed";
        default:
            return "error";
    }
}

void writeOutcomeJson(JsonWriter& json, int deviceNumber, const DeviceBatchOutcome& outcome,
                      const std::vector<std::string>* differences) {
    json.beginObject();
    json.member("device", deviceNumber);
    json.member("result", outcomeWord(outcome));
    json.member("exitCode", outcome.exitCode);
    // Optional fields are left out when empty rather than written as empty strings.
    if (!outcome.variant.empty()) json.member("variant", outcome.variant);
    if (!outcome.fingerprint.empty()) json.member("fingerprint", outcome.fingerprint);
    if (!outcome.file.empty()) json.member("file", outcome.file);
    // The printed messages are used when there are any; otherwise the result phrase stands in, so
    // a device that printed nothing still carries its summary.
    json.member("message", outcome.message.empty() ? outcome.result : outcome.message);
    // The differences key appears only when a list is given: printBatchJson passes none, and the
    // device diff command always passes one, even when it is empty.
    if (differences) {
        json.key("differences");
        json.beginArray();
        for (const std::string& line : *differences) json.value(line);
        json.endArray();
    }
    json.endObject();
}

void printOutcomeJson(std::ostream& out, int deviceNumber, const DeviceBatchOutcome& outcome,
                      const std::vector<std::string>* differences) {
    JsonWriter json(out);
    writeOutcomeJson(json, deviceNumber, outcome, differences);
}

void printBatchJson(const DeviceBatchReport& report, std::ostream& out) {
    JsonWriter json(out);
    json.beginArray();
    for (const DeviceBatchLine& line : report.lines)
        writeOutcomeJson(json, line.deviceNumber, line.outcome);
    json.endArray();
}

}  // namespace dun7::ctl
