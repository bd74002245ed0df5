/*
 * Runs one procedure per device number, keeping every outcome in the order given and the highest
 * exit code, and names each device's file in a batch folder.
 */
#include "transfer/device_batch.h"

#include <algorithm>
#include <cstdio>

namespace dun7 {

DeviceBatchReport runDeviceBatch(const std::vector<int>& deviceNumbers,
                                 const std::function<DeviceBatchOutcome(int)>& oneDevice) {
    DeviceBatchReport report;
    for (const int device : deviceNumbers) {
        DeviceBatchOutcome outcome = oneDevice(device);
        report.exitCode = std::max(report.exitCode, outcome.exitCode);
        report.lines.push_back({device, std::move(outcome)});
    }
    return report;
}

std::string batchFileName(int deviceNumber) {
    char name[32];
    // Device 7 gives "device-07.dun"; wider numbers print in full and still fit the buffer.
    std::snprintf(name, sizeof name, "device-%02d.dun", deviceNumber);
    return name;
}

}  // namespace dun7
