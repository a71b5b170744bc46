/*
 * Writes a ChartObject to the trace as readable text: first the settings of the whole chart, then
 * its categories, then its series. The small helpers each format one kind of part and hand the
 * result to the same trace, and the chart itself is left unchanged.
 */
#include "engines/vector/chart/chart_object.h"

#include <fmt/ranges.h>

namespace glancer::chart {

using engine::Trace;

namespace {

/// The names are those of the bits, from the lowest.
std::string flagNames(unsigned flags, std::initializer_list<const char*> names)
{
    // Each step tests the lowest bit and shifts the next one down, so 0x05 with the chart mode
    // names gives "LEGEND YGRIDLINE ". Bits beyond the last name are dropped.
    std::string text;
    for (const char* name : names) {
        if (flags & 1)
            text += fmt::format("{} ", name);
        flags >>= 1;
    }
    return text;
}

void dumpColor(const Trace& trace, std::string_view name, Rgb color)
{
    trace("{}(RGB):\t{}, {}, {}\n", name, color.red, color.green, color.blue);
}

void dumpText(const Trace& trace, std::string_view name, const TextObject& text)
{
    // Dividing by the lowest flag of a group moves that group to bit 0: 0x2010 / 0x0010 has bit 0
    // set for CENTERALIGN, and 0x2010 / 0x1000 is 2 for HORIZONTALTEXT.
    trace("{}:\ntitle:\t\t{}\ncharMode:\t{}{}\n", name, text.title,
          flagNames(text.charMode / CenterAlign, {"CENTERALIGN", "RIGHTALIGN", "LEFTALIGN"}),
          flagNames(text.charMode / VerticalText, {"VERTICALTEXT", "HORIZONTALTEXT"}));
    dumpColor(trace, "color", text.color);
}

void dumpSeries(const Trace& trace, const Series& series)
{
    dumpText(trace, "seriesTitle", series.seriesTitle);
    trace("seriesMode:\t{}\n",
          flagNames(series.seriesMode, {"SHOWLABEL", "SHOWVALUE", "SHOWPERCNTVAL", "AUTOLINEATT", "AUTOAREAATT",
                                        "AUTOMARKERATT", "AUTOPIEATT", "AUTOLABELATT"}));
    trace("patternID:\t{}\n", series.patternID);
    dumpColor(trace, "areaColor", series.areaColor);
    trace("markerType:\t{}\n", int(series.markerType));
    dumpColor(trace, "markerColor", series.markerColor);
    trace("lineType:\t{}\n", int(series.lineType));
    dumpColor(trace, "lineColor", series.lineColor);
    trace("sliceDistance:\t{}\nvalues:\t{:.3f}\n", series.sliceDistance, fmt::join(series.values, " "));
}

} // namespace

void dump(const Trace& trace, const ChartObject& chart)
{
    // Indexed by the value of ChartType, so the names have to keep the order of that enum.
    constexpr const char* types[] = {"AREA",   "BAR",   "COLUMN",   "LINE",   "PIE",   "RADAR",    "SCATTER",
                                     "3DAREA", "3DBAR", "3DCOLUMN", "3DLINE", "3DPIE", "3DSURFACE"};
    if (!trace)
        return;
    const Bounds& box = chart.chartBoundBox;
    trace("CHART OBJECT:\nchartType =\tCHART_{}_TYPE\n", types[int(chart.chartType)]);
    trace("chartBoundBox =\t({}, {}) ({}, {})\ncharWidth =\t{}\n", box.x0, box.y0, box.x1, box.y1, chart.charWidth);
    trace("chartMode =\t{}\n",
          flagNames(chart.chartMode, {"LEGEND", "XGRIDLINE", "YGRIDLINE", "100PERCNT", "XLOG10", "YLOG10", "STACKED"}));
    dumpText(trace, "chartTitle", chart.chartTitle);
    dumpText(trace, "XaxisTitle", chart.XaxisTitle);
    dumpText(trace, "YaxisTitle", chart.YaxisTitle);
    trace("numOfSeries =\t{}\nnumOfCategory =\t{}\n", chart.seriesData.size(), chart.categoryData.size());
    trace("XaxisDataFormat =\t{}\nYaxisDataFormat =\t{}\n", chart.XaxisDataFormat, chart.YaxisDataFormat);
    trace("overlapVal =\t{}\ngapVal =\t{}\n", chart.overlapVal, chart.gapVal);
    for (const Category& category : chart.categoryData) {
        dumpText(trace, "categoryTitle", category.categoryTitle);
        // -1 marks a category that has no distance of its own, as opposed to one set to 0.
        trace("sliceDistance:\t{}\n", category.sliceDistance.value_or(-1));
    }
    for (const Series& series : chart.seriesData)
        dumpSeries(trace, series);
}

} // namespace glancer::chart
