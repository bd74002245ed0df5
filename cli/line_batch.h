#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>

#include "cli/device_commands.h"
#include "cli/device_session.h"
#include "cli/line_options.h"
#include "transfer/device_batch.h"

namespace dun7::ctl {

// One device of a batch: its number and its place in the command's list (the files given one
// per device follow that order).
using BatchDeviceProcedure = std::function<DeviceBatchOutcome(int deviceNumber, std::size_t)>;

// Runs a command on the devices of a list on the session's open port. Every address is first
// asked once with the scan's short identification: an address nobody answers costs tens of
// milliseconds instead of the full procedure's retries, and is reported as "нет ответа" at
// once; the others get the full procedure. `--device found` takes the addresses that answer a
// scan of 1..31. Each device's line goes to `progress` (flushed) as soon as the device is
// done, so an interrupted batch has told what it finished. Nothing, with the reason on err,
// when the port fails during the first questions or nobody answers `found`.
std::optional<DeviceBatchReport> runLineBatch(DeviceSession& session,
                                              DeviceEnvironment& environment,
                                              const DeviceCommandLine& line, Io io,
                                              std::ostream& progress,
                                              const BatchDeviceProcedure& oneDevice);

}  // namespace dun7::ctl
