/*
 * Turns chart geometry in doubles into drawing calls on an sgif::Writer. Positions are rounded and
 * clamped on the way out, while radii are cut to whole units. Colours, line types and patterns set
 * by useLine and useArea stay in force for the strokes that follow, so they have to be called
 * before the shape they are meant for. The key builders at the end supply the titles and looks
 * that legends, wedges and bars share.
 */
#include "engines/vector/chart/canvas.h"

#include <cmath>

namespace glancer::chart {

using cgm::Element;

namespace {

Point pointAt(Spot spot)
{
    return clampedPoint(rounded(spot.x), rounded(spot.y));
}

} // namespace

Canvas::Canvas(sgif::Writer& out, int characterWidth)
    : charWidth(characterWidth)
    , charHeight(characterWidth * 5 / 3)
    , m_out(out)
{
    out.lineAttributes({});
    out.set(Element::CharacterHeight, charHeight);
    out.set(Element::EdgeWidth, 1);
    out.set(Element::EdgeVisibility, true);
}

void Canvas::line(std::span<const Spot> spots)
{
    Points points(spots.size());
    std::ranges::transform(spots, points.begin(), pointAt);
    m_out.polyline(std::move(points));
}

void Canvas::rectangle(Spot corner, Spot opposite)
{
    m_out.rectangle(pointAt(corner), pointAt(opposite));
}

void Canvas::circle(Spot centre, double radius)
{
    m_out.ellipse(pointAt(centre), int(radius), int(radius));
}

void Canvas::wedge(Spot centre, double radius, double start, double end)
{
    // Angles fall from start to end, but the arc is given its ends counterclockwise, so `end`
    // comes first: a wedge from 90 to 0 goes from the rightmost point to the top.
    const Point from = pointAt(polar(centre, radius, end));
    const Point to = pointAt(polar(centre, radius, start));
    // An arc whose ends meet is a whole circle, which a sliver must not become.
    if (from != to || start - end > 180)
        m_out.arc(pointAt(centre), int(radius), int(radius), from, to, ArcClosure::Pie);
}

void Canvas::text(Spot spot, const TextObject& text)
{
    using enum cgm::HorizontalAlignment;
    constexpr sgif::Orientation level{.up = {0, 576}, .base = {576, 0}};
    // Up points left and the baseline points up, so the text reads from bottom to top.
    constexpr sgif::Orientation upward{.up = {-575, 0}, .base = {0, 576}};
    if (text.title.empty())
        return;
    const uint16_t mode = text.charMode;
    m_out.set(Element::TextColor, text.color);
    m_out.set(Element::CharacterOrientation, mode & VerticalText ? upward : level);
    m_out.set(Element::TextAlignment, sgif::Alignment{mode & CenterAlign ? Centre : mode & RightAlign ? Right : Left});
    m_out.text(pointAt(spot), text.title);
}

void Canvas::label(Spot spot, std::string_view text, CharMode alignment)
{
    this->text(spot, {std::string(text), uint16_t(HorizontalText | alignment)});
}

void Canvas::useLine(const Key& key)
{
    m_out.lineAttributes({.type = key.lineType, .color = key.lineColor});
}

void Canvas::useArea(const Key& key)
{
    using enum cgm::InteriorStyle;
    constexpr int hatches[] = {0, 0, 0, 0, 0, 1, 2, 4, 3, 5, 5, 1, 2, 6, 6, 6, 5, 3, 4};
    static_assert(std::size(hatches) == emptyPattern - lastPattern + 1);
    // Ids count down, so -140 gives index 5 and hatch 1. An id outside lastPattern to emptyPattern
    // would read beyond the table.
    const int hatch = hatches[emptyPattern - key.patternID];

    m_out.set(Element::FillColor, key.areaColor);
    m_out.set(Element::EdgeColor, key.lineColor);
    m_out.set(Element::EdgeType, key.lineType);
    if (hatch)
        m_out.set(Element::HatchIndex, hatch);
    // A hatch of 0 stands for both solid and empty, so the id has to tell them apart.
    m_out.set(Element::InteriorStyle, hatch ? Hatch : key.patternID == emptyPattern ? Empty : Solid);
}

double Canvas::legendWidth(std::span<const Key> keys, const LegendLayout& layout) const
{
    return double(longestTitle(keys) + layout.margins) * charWidth;
}

void Canvas::legend(Spot corner, std::span<const Key> keys, const LegendLayout& layout)
{
    useArea({.areaColor = white, .patternID = emptyPattern});
    rectangle(corner, {corner.x + legendWidth(keys, layout), corner.y + legendHeight(keys)});

    const double side = layout.boxSide * charWidth;
    // Boxes start half a line up and follow at every second line, which fills the 2n + 1 lines of
    // legendHeight.
    Spot box{corner.x + layout.indent * charWidth, corner.y + charHeight / 2.0};
    for (const Key& key : keys) {
        useArea(key);
        rectangle(box, {box.x + side, box.y + side});
        label({box.x + side + charWidth, box.y + side / 2 - charHeight / 3.0}, key.title, LeftAlign);
        box.y += 2 * charHeight;
    }
}

// Degrees run counterclockwise from the right, with y growing upwards, so 90 is the top.
Spot polar(Spot centre, double radius, double degrees)
{
    const double angle = degrees * radiansPerDegree;
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

size_t longestTitle(std::span<const Key> keys)
{
    size_t longest = 0;
    for (const Key& key : keys)
        longest = std::max(longest, key.title.size());
    return longest;
}

// The titles are views into the chart, which has to outlive the keys. The thirteenth category
// repeats the first colour.
std::vector<Key> categoryKeys(const ChartObject& chart)
{
    std::vector<Key> keys;
    for (const Category& category : chart.categoryData)
        keys.push_back({category.categoryTitle.title, defaultColor(keys.size())});
    return keys;
}

std::vector<Key> seriesKeys(const ChartObject& chart)
{
    std::vector<Key> keys;
    for (const Series& each : chart.seriesData)
        keys.push_back({each.seriesTitle.title, each.areaColor, each.patternID, each.lineColor, each.lineType});
    return keys;
}

} // namespace glancer::chart
