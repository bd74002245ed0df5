#pragma once

#include <string>
#include <vector>

namespace dun7::ctl {

// The port a --port value names. A path (anything with a '/') is made absolute, since the link
// takes a device path only when it starts at the root. A bare name is looked up in the folders
// in order (dun7sim's registration folder, /dev), so "dun7sim-3" or "ttyUSB0" will do; a name
// found nowhere ("COM3" on Windows) is returned unchanged.
std::string resolvePortName(const std::string& given, const std::vector<std::string>& folders);

}  // namespace dun7::ctl
