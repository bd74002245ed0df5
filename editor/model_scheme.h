#pragma once

#include "model/prog_dun_class.h"
#include "model/scheme.h"

namespace dun7 {

// The window's scheme as a value, for the device commands: the working records packed by the
// model's current variant code (what the code fields last gave it), the scheme's device number
// and external acknowledgement, and the labels of its inputs and outputs.
Scheme schemeOfModel(const TProgDunClass& model);

}  // namespace dun7
