#pragma once

#include "display/sheet/grid.h"

#include <QPainter>

namespace glancer::display::sheet {

/// The borders lie on the gridlines: the area's last pixels, and those before its first.
void paintBorders(QPainter& painter, const QRect& area, const CellAttributes& attributes);
void paintDrawing(QPainter& painter, const QRect& area, const Drawing& drawing, const Sheet& sheet);

} // namespace glancer::display::sheet
