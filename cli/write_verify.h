#pragma once

#include "cli/device_session.h"
#include "model/scheme_image.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// After a write: reads the image back from the device, which answers at deviceIndex now, and
// compares it byte for byte with the image sent. Prints the proof, or the differences in the
// programmer's words, and returns the exit code (kExitVerify when they differ).
int verifyWrittenImage(DeviceSession& session, Clock& clock, int deviceIndex, const Image& sent,
                       const SchemeFileContents& file, Io io);

}  // namespace dun7::ctl
