/*
 * Queues drawing objects for a reader, and puts ahead of a primitive the colours and attributes
 * that changed since they were last queued. The setters only store state; a draw call goes through
 * reportLine, reportFill, reportText or reportColors, which queue what is due, and then adds its
 * own object. Objects leave through take in the order in which they were queued.
 */
#include "filters/vector/reading/drawing.h"

namespace glancer {

void Drawing::setPen(LineStyle style, int16_t width, Color color)
{
    line->style = fill->edgeStyle = style;
    line->width = fill->edgeWidth = width;
    line->color = fill->edgeColor = color;
}

bool Drawing::setColors(size_t firstIndex, std::span<const Rgb> colors)
{
    if (colors.empty() || firstIndex + colors.size() > colorTableSize)
        return false;
    std::ranges::copy(colors, m_palette.begin() + firstIndex);
    // One range cannot name two separate changes, so a second change before the next report widens
    // it to the whole table: colours set at 1 and then at 5 go out as one full table.
    m_changedColors = m_changedColors ? ColorRange{0, colorTableSize} : ColorRange{firstIndex, colors.size()};
    return true;
}

void Drawing::drawPolyline(std::span<const Point> points, bool disjoint)
{
    // Made before the reports, so that a failure here leaves the queue as it was.
    auto list = makePointList(points);
    reportLine();
    add(OT_POLYLINE).polyline = {disjoint, list.release()};
}

void Drawing::drawPolygon(std::span<const Point> points)
{
    auto list = makePointList(points);
    reportFill();
    add(OT_POLYGON).polygon = {list.release()};
}

void Drawing::drawMarkers(std::span<const Point> points)
{
    auto list = makePointList(points);
    reportColors();
    if (marker.takeChange())
        add(OT_MARKERATTR).markerAttributes = *marker;
    add(OT_MARKER).marker = {false, list.release()};
}

void Drawing::drawRectangle(Point corner, Point opposite)
{
    reportFill();
    add(OT_RECTANGLE).rectangle = {corner, opposite};
}

void Drawing::drawCircle(CircleBody circle)
{
    reportFill();
    add(OT_CIRCLE).circle = circle;
}

void Drawing::drawEllipse(const EllipseBody& ellipse)
{
    reportFill();
    add(OT_ELLIPSE).ellipse = ellipse;
}

void Drawing::drawArc(const CircleArcBody& arc, Closure closure)
{
    // A closed arc bounds an area and needs the fill with its edge; an open one needs only the
    // pen.
    if (closure) {
        reportFill();
        const auto& [first, second, third] = arc.points;
        add(OT_CIRCLEARCCLOSE).closedCircleArc = {arc.form, *closure, {first, second, third}, arc.radius};
    } else {
        reportLine();
        add(OT_CIRCLEARC).circleArc = arc;
    }
}

void Drawing::drawArc(const EllipseArcBody& arc, Closure closure)
{
    if (closure) {
        reportFill();
        add(OT_ELLIPSEARCCLOSE).closedEllipseArc = {*closure, arc};
    } else {
        reportLine();
        add(OT_ELLIPSEARC).ellipseArc = arc;
    }
}

void Drawing::drawText(Point position, std::string_view string, bool final)
{
    reportText();
    GraphicObject& object = add(OT_TEXT);
    object.text = {final, position, position, makeString(string).release()};
}

void Drawing::appendText(std::string_view string, bool final)
{
    reportText();
    GraphicObject& object = add(OT_APPENDTEXT);
    object.appendText = {final, makeString(string).release()};
}

void Drawing::reportColors()
{
    // The exchange empties the range, so a change goes out once.
    if (const auto range = std::exchange(m_changedColors, std::nullopt)) {
        auto table = makeColorTable(std::span(m_palette).subspan(range->first, range->count));
        add(OT_COLORTABLE).colorTable = {int16_t(range->first), table.release()};
    }
}

void Drawing::reportLine()
{
    // The colour table goes ahead of the attributes.
    reportColors();
    if (line.takeChange())
        add(OT_LINEATTR).lineAttributes = *line;
}

void Drawing::reportFill()
{
    reportColors();
    if (fill.takeChange())
        add(OT_FILLATTR).fillAttributes = *fill;
}

void Drawing::reportText()
{
    reportColors();
    if (!text.takeChange())
        return;
    GraphicObject& object = add(OT_TEXTATTR);
    // takeChange compared the angle as it was set, before withinTurn, so 3600 after 0 counts as a
    // change.
    object.textAttributes = {.color = text->color,
                             .height = text->height,
                             .width = text->width,
                             .horizontal = text->horizontal,
                             .vertical = text->vertical,
                             .path = TextPath::Right,
                             .angle = withinTurn(text->angle),
                             .face = makeFace(text->face).release()};
}

ObjectPtr Drawing::take()
{
    // The queue must not be empty; callers ask empty() first.
    ObjectPtr object = std::move(m_queue.front());
    m_queue.pop_front();
    return object;
}

Points joinRings(std::span<const Points> rings)
{
    Points joined;
    for (const Points& ring : rings) {
        if (ring.empty())
            continue;
        // Rings ABC, DEF and GHI become ABCA DEFD A GHIG. After the first ring the list already
        // ends in A; after a later one this adds the way back to A.
        if (!joined.empty() && joined.back() != joined.front())
            joined.push_back(joined.front());
        joined.insert(joined.end(), ring.begin(), ring.end());
        if (ring.back() != ring.front())
            joined.push_back(ring.front());
    }
    return joined;
}

} // namespace glancer
