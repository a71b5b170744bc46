#pragma once

#include "engines/vector/chart/canvas.h"

namespace glancer::chart {

/// The text of a value in one of the chart's data formats.
using NumberFormatter = std::function<std::string(int format, double value)>;

/// Draws into a picture whose extent is the chart's box. What is not bars, lines or a pie is drawn as columns.
void drawChart(ChartObject chart, const NumberFormatter& formatter, sgif::Writer& out);

/// Of the first series.
void drawPie(const ChartObject& chart, Canvas& canvas);

/// A value axis, whose ends are whole numbers of steps.
struct Scale {
    double step = 1;
    double lowSteps = 0;
    int intervals = 1;

    /// Covers the values in about nine steps, each 1, 2 or 5 times a power of ten, and no smaller than `finest`.
    static Scale covering(double smallest, double largest, double finest);

    double valueAt(int tick) const { return (lowSteps + tick) * step; }
    /// From 0 at the low end to 1 at the high one, and no further.
    double shareOf(double value) const { return std::clamp((value / step - lowSteps) / intervals, 0.0, 1.0); }
};

} // namespace glancer::chart
