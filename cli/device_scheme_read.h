#pragma once

#include <optional>

#include "cli/device_session.h"
#include "transfer/transfer_window.h"

namespace dun7::ctl {

// A device read as the programmer's read command does it.
struct [[nodiscard]] DeviceReadOutcome {
    int exitCode = kExitDone;
    std::optional<DeviceScheme> device;  // when read (exitCode kExitDone)
};

// Reads the device the session addresses and says on err what a refused variant was.
DeviceReadOutcome readDeviceScheme(DeviceSession& session, Io io);

}  // namespace dun7::ctl
