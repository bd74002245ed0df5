#pragma once

#include <ostream>
#include <string>

#include "transfer/device_batch.h"

namespace dun7::ctl {

// What a device's exit code means, in the summary's words.
std::string batchFailureText(int exitCode);

// The table after a command on several devices: device, result, file.
void printBatchSummary(const DeviceBatchReport& report, std::ostream& out);

// The file of a device in the folder `folder` (as given, UTF-8).
std::string batchFilePath(const std::string& folder, int deviceNumber);

}  // namespace dun7::ctl
