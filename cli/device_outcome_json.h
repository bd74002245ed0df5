#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "transfer/device_batch.h"

namespace dun7::ctl {

// How a device command came out for one device, as one word a script can switch on: "ok",
// "differs", "no-answer", "link-failure", "wrong-device", "bad-file", "verify-failed".
std::string outcomeWord(const DeviceBatchOutcome& outcome);

// One device's outcome as a JSON object: device, result, exitCode, and variant, fingerprint,
// file and message where there is one; a comparison adds its differences.
void writeOutcomeJson(JsonWriter& json, int deviceNumber, const DeviceBatchOutcome& outcome,
                      const std::vector<std::string>* differences = nullptr);

// A single-device command's outcome: the object alone.
void printOutcomeJson(std::ostream& out, int deviceNumber, const DeviceBatchOutcome& outcome,
                      const std::vector<std::string>* differences = nullptr);

// A batch's outcomes: an array of the objects, in the order of the devices.
void printBatchJson(const DeviceBatchReport& report, std::ostream& out);

}  // namespace dun7::ctl
