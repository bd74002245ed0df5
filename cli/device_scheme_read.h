#pragma once

#include "cli/device_session.h"
#include "model/prog_dun_class.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// Reads the device the session addresses into `model`, as the programmer's read command does,
// and says on err what a refused variant was. Returns the exit code: kExitDone when read.
int readDeviceScheme(DeviceSession& session, TProgDunClass& model, Io io);

// The scheme a save right after the read writes: the device number and external acknowledgement
// the read put on screen, the image packed from the (checked) records, and the given labels.
SchemeFileContents schemeAfterRead(TProgDunClass& model, const SchemeLabels& labels);

}  // namespace dun7::ctl
