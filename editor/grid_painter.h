#pragma once

#include <QRect>

#include "model/grid_state.h"

class QPainter;

namespace dun7 {

// Draws one grid element into its rectangle, as the kind of control it is.
void paintGridElement(QPainter& painter, const GridElement& e, const QRect& rect);

}  // namespace dun7
