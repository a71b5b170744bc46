#pragma once

#include "engines/vector/chart/chart_object.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::chart {

struct Spot {
    double x, y;
};

/// A legend's line, or a wedge: a title, and the look of what it names.
struct Key {
    std::string_view title;
    Rgb areaColor;
    int patternID = solidPattern;
    Rgb lineColor = black;
    LineStyle lineType = LineStyle::Solid;
};

/// In widths of a character.
struct LegendLayout {
    double indent, boxSide;
    int margins; ///< what the frame has beyond the longest title
};

constexpr LegendLayout areaLegend{1, 2, 6};
constexpr LegendLayout lineLegend{2.5, 1, 7};

/// The strokes that every kind of chart is made of.
class Canvas {
public:
    Canvas(sgif::Writer& out, int characterWidth);

    const int charWidth;
    const int charHeight;

    void line(std::span<const Spot> spots);
    void line(Spot from, Spot to) { line(std::array{from, to}); }
    void rectangle(Spot corner, Spot opposite);
    void circle(Spot centre, double radius);
    /// Clockwise, in degrees.
    void wedge(Spot centre, double radius, double start, double end);
    /// The spot is on its baseline.
    void text(Spot spot, const TextObject& text);
    void label(Spot spot, std::string_view text, CharMode alignment);

    void useLine(const Key& key);
    void useArea(const Key& key);

    double legendWidth(std::span<const Key> keys, const LegendLayout& layout) const;
    double legendHeight(std::span<const Key> keys) const { return double(2 * keys.size() + 1) * charHeight; }
    /// From its lower left corner, the first key lowest.
    void legend(Spot corner, std::span<const Key> keys, const LegendLayout& layout);

private:
    sgif::Writer& m_out;
};

Spot polar(Spot centre, double radius, double degrees);
size_t longestTitle(std::span<const Key> keys);
std::vector<Key> categoryKeys(const ChartObject& chart);
std::vector<Key> seriesKeys(const ChartObject& chart);

} // namespace glancer::chart
