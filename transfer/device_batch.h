#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dun7 {

// How the command came out for one device of a batch.
struct DeviceBatchOutcome {
    int exitCode = 0;              // the command's exit code had it addressed this device alone
    std::string result = {};       // for the summary: what was done, or what went wrong
    std::string file = {};         // the scheme file read or written; empty when none
    std::string variant = {};      // "24/8", where the device told it; empty when not known
    std::string fingerprint = {};  // of the configuration read or written; empty when not known
    std::string message = {};      // what the programmer said of this device; empty when nothing
    bool silent = false;           // the device did not answer at all
};

struct DeviceBatchLine {
    int deviceNumber = 0;
    DeviceBatchOutcome outcome;
};

struct [[nodiscard]] DeviceBatchReport {
    std::vector<DeviceBatchLine> lines;  // one per device, in the order given
    int exitCode = 0;                    // the worst (highest) of the devices' exit codes
};

// Runs one device's procedure for each device number in turn, on the port the caller opened
// once. A device that fails has said why through the procedure's own messages; it does not stop
// the devices after it, which are on the same line but are devices of their own.
DeviceBatchReport runDeviceBatch(const std::vector<int>& deviceNumbers,
                                 const std::function<DeviceBatchOutcome(int)>& oneDevice);

// The file of device N in a batch's folder: "device-NN.dun", two digits, so that the folder
// lists in device order.
std::string batchFileName(int deviceNumber);

}  // namespace dun7
