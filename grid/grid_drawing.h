#pragma once

// The steps of a projection, in the order they draw; each one relies on what the steps before
// it left on the grid (the lines and bus bars end at the cells that are shown).

#include "model/grid_state.h"
#include "model/scheme.h"
#include "model/scheme_editing.h"

namespace dun7::grid_drawing {

// Panels, row numbers, headings and the controls above the grid for the scheme's variant.
void drawFrame(GridState& g, const Scheme& scheme);
// Contacts, labels, the signalling, delay and output cells of every row, and the blocks.
void drawRows(GridState& g, const Scheme& scheme);
// Row lines, taps, feedback lines, output stubs and the bus bars joining them.
void drawConnections(GridState& g, const Scheme& scheme);
// Highlighted number panels and the output label editor.
void drawSelection(GridState& g, const Scheme& scheme, const Selection& selection);

}  // namespace dun7::grid_drawing
