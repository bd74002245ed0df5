/*
 * Starts from a fresh design grid, returns it untouched when the code is no variant, and otherwise
 * draws the frame, rows, connections and selection in that order.
 */
#include "grid/grid_projection.h"

#include "grid/grid_drawing.h"
#include "model/variant.h"

namespace dun7 {

GridState project(const Scheme& scheme, const Selection& selection) {
    GridState g = makeDesignGrid();
    if (!isValidVariant(scheme.code.part1, scheme.code.part2)) return g;
    grid_drawing::drawFrame(g, scheme);
    grid_drawing::drawRows(g, scheme);
    grid_drawing::drawConnections(g, scheme);
    grid_drawing::drawSelection(g, scheme, selection);
    return g;
}

}  // namespace dun7
