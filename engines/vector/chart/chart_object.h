#pragma once

#include "engines/framework/trace.h"
#include "include/graphic_object.h"

#include <array>
#include <optional>
#include <vector>

namespace glancer::chart {

enum class ChartType {
    Area,
    Bar,
    Column,
    Line,
    Pie,
    Radar,
    Scatter,
    Area3d,
    Bar3d,
    Column3d,
    Line3d,
    Pie3d,
    Surface3d
};

enum ChartMode : uint16_t {
    Legend = 0x01,
    XGridLine = 0x02,
    YGridLine = 0x04,
    HundredPercent = 0x08,
    XLog10 = 0x10,
    YLog10 = 0x20,
    Stacked = 0x40,
};

enum CharMode : uint16_t {
    CenterAlign = 0x0010,
    RightAlign = 0x0020,
    LeftAlign = 0x0040,
    VerticalText = 0x1000,
    HorizontalText = 0x2000,
};

enum SeriesMode : uint16_t {
    ShowLabel = 0x01,
    ShowValue = 0x02,
    ShowPercent = 0x04,
    AutoLine = 0x08,
    AutoArea = 0x10,
    AutoMarker = 0x20,
    AutoPie = 0x40,
    AutoLabel = 0x80,
};

/// Pattern ids count down from the empty one, in the order of the spreadsheet's own patterns.
constexpr int emptyPattern = -135;
constexpr int solidPattern = -136;
constexpr int lastPattern = -153;

constexpr std::array<Rgb, 12> defaultColors{{
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
    {128, 0, 0},
    {0, 128, 0},
    {0, 0, 128},
    {128, 128, 0},
    {128, 0, 128},
    {0, 128, 128},
}};

constexpr Rgb defaultColor(size_t index)
{
    return defaultColors[index % defaultColors.size()];
}

struct TextObject {
    std::string title; ///< empty: there is none
    uint16_t charMode = HorizontalText | CenterAlign;
    Rgb color{};
};

struct Category {
    TextObject categoryTitle;
    std::optional<int> sliceDistance; ///< how far its wedge stands out of a pie, in per cent of the radius
};

struct Series {
    TextObject seriesTitle;
    uint16_t seriesMode = AutoLine | AutoArea | AutoMarker | AutoPie | AutoLabel;
    int patternID = solidPattern;
    Rgb areaColor{};
    MarkerKind markerType = MarkerKind::Dot;
    Rgb markerColor{};
    LineStyle lineType = LineStyle::Solid;
    Rgb lineColor{};
    int sliceDistance = 0;
    std::vector<double> values; ///< one for each category, all finite
};

struct ChartObject {
    ChartType chartType = ChartType::Column;
    Bounds chartBoundBox{0, 0, 12240, 15840};
    int charWidth = 144; ///< the measure of all text and spacing
    uint16_t chartMode = 0;
    TextObject chartTitle;
    TextObject XaxisTitle;
    TextObject YaxisTitle{.charMode = VerticalText | CenterAlign};
    int XaxisDataFormat = 0;
    int YaxisDataFormat = 0;
    int overlapVal = 0;
    int gapVal = 50;
    std::vector<Category> categoryData;
    std::vector<Series> seriesData;
};

void dump(const engine::Trace& trace, const ChartObject& chart);

} // namespace glancer::chart
