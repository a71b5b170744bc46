#pragma once

#include "filters/vector/reading/drawing.h"

namespace glancer::sdw {

/// Decorates the ends of a line that was drawn with the present pen. The low half of `kinds` is for its start, the high
/// half for its end.
void drawArrowheads(Drawing& drawing, std::span<const Point> line, uint8_t kinds);

} // namespace glancer::sdw
