#pragma once

#include "cli/device_session.h"
#include "model/prog_dun_class.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// After a write: reads the device's image back and compares it byte for byte with what was
// sent (the model's packed image). Prints the proof, or the differences in the programmer's
// words, and returns the exit code (kExitVerify when they differ).
int verifyWrittenImage(DeviceSession& session, Clock& clock, const TProgDunClass& model,
                       const SchemeFileContents& file, Io io);

}  // namespace dun7::ctl
