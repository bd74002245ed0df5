#pragma once

#include "model/grid_state.h"
#include "model/scheme.h"
#include "model/scheme_editing.h"

namespace dun7 {

// The whole grid for a scheme and a selection, drawn afresh from the window's design each time:
// the variant's rows and panels, contacts, labels, the signalling, delay and output cells,
// the function blocks with their inputs, taps, bus bars and row lines, the output stubs, the
// external-acknowledgement button and its label, both device number boxes, and the
// highlighted selection with the in-place output label editor over a selected output. Nothing
// is read back from an earlier grid. A code that is no variant gives the design grid.
[[nodiscard]] GridState project(const Scheme& scheme, const Selection& selection);

}  // namespace dun7
