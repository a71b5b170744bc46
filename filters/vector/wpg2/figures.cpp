/*
 * Reads the geometry of line and area records and maps it through the placement, giving lists of
 * points, or an ArcFigure that can draw itself or supply its outline. A rectangle is made a
 * polygon before mapping, so it may be turned or skewed; an arc is mapped as centre, radii and
 * ends and then tested for being a circle. joinMembers merges several outlines into one list,
 * thinned to stay within INT16_MAX points.
 */
#include "filters/vector/wpg2/figures.h"

namespace glancer::wpg2 {

namespace {

Points mapped(Points points, const Placement& placement)
{
    for (Point& point : points)
        point = placement.mapTruncating(point);
    return points;
}

Points readMapped(RecordData& in, int count, const Placement& placement)
{
    Points points;
    while (count-- > 0)
        points.push_back(placement.mapTruncating(in.point()));
    return points;
}

void keepEveryNth(Points& points, size_t step)
{
    Points kept;
    for (size_t i = 0; i < points.size(); ++i) {
        // The last point is kept off the step as well: eight points at step 3 leave 0, 3, 6 and 7.
        if (i % step == 0 || i == points.size() - 1)
            kept.push_back(points[i]);
    }
    points = std::move(kept);
}

} // namespace

Points readPolyline(RecordData& in, const Placement& placement)
{
    return readMapped(in, in.u16(), placement);
}

/// Each point of the curve stands between its two control points.
Points readPolycurve(RecordData& in, const Placement& placement)
{
    Points controls = readMapped(in, 3 * in.u16(), placement);
    if (controls.empty())
        return {};
    const Point leadIn = controls.front();
    // Without the leading control the list runs point, control, control, point, as flattenCurve
    // takes it. Two open triples leave four entries, one segment; closed, the saved control and
    // the first point are added for a second.
    controls.erase(controls.begin());
    if (placement.closed)
        controls.insert(controls.end(), {leadIn, controls.front()});
    else
        controls.pop_back();

    Points points = flattenCurve(controls);
    // An open curve that is filled ends at its leading control.
    if (placement.filled && !placement.closed && !points.empty())
        points.push_back(leadIn);
    return points;
}

Points readRectangle(RecordData& in, const Placement& placement)
{
    const Point a = in.point();
    const Point b = in.point();
    const Point radii = in.point();
    return mapped(radii.x > 0 && radii.y > 0 ? roundedRectangle(a, b, radii.x, radii.y)
                                             : Points{a, {b.x, a.y}, b, {a.x, b.y}},
                  placement);
}

ArcFigure::ArcFigure(RecordData& in, const Placement& placement)
{
    const Point centre = in.point();
    const auto at = [&](Point offset) {
        return placement.mapTruncating(clampedPoint(centre.x + offset.x, centre.y + offset.y));
    };
    const Point radii = in.point();
    // The braces fix the order of evaluation, so the start is read before the end.
    m_arc = {{at({0, 0}), at({radii.x, 0}), at({0, radii.y})}, at(in.point()), at(in.point())};
    const bool asksForChord = !in.atEnd() && in.u16() != 0;
    m_closure = asksForChord || (placement.filled && !placement.closed) ? ArcClosure::Chord : ArcClosure::Pie;

    // Both radii are measured after mapping, so an ellipse that the placement scales to equal
    // radii counts as a circle.
    const EllipseBody& ellipse = m_arc.ellipse;
    if (const int radius = rounded(distance(ellipse.centre, ellipse.first));
        radius == rounded(distance(ellipse.centre, ellipse.second)))
        m_radius = clampedLength(radius);
}

/// A circular arc always runs counter-clockwise, so a mirrored one has its ends exchanged.
CircleArcBody ArcFigure::circular() const
{
    const auto& [centre, first, second] = m_arc.ellipse;
    CircleArcBody arc{ArcForm::Centred, {centre, m_arc.start, m_arc.end}, *m_radius};
    // The radii began along x and y, so the way they now turn shows whether the placement mirrors.
    if (turnsClockwise(centre, first, second))
        std::swap(arc.points[1], arc.points[2]);
    return arc;
}

void ArcFigure::draw(Drawing& drawing, bool closed) const
{
    const Drawing::Closure closure = closed ? Drawing::Closure(m_closure) : std::nullopt;
    if (isWhole() && m_radius)
        drawing.drawCircle({m_arc.ellipse.centre, *m_radius});
    else if (isWhole())
        drawing.drawEllipse(m_arc.ellipse);
    else if (m_radius)
        drawing.drawArc(circular(), closure);
    else
        drawing.drawArc(m_arc, closure);
}

Points ArcFigure::outline() const
{
    const Point centre = m_arc.ellipse.centre;
    if (isWhole() && m_radius)
        return flatten({centre, *m_radius, *m_radius});
    const std::optional<Arc> arc = isWhole() ? arcOf(m_arc.ellipse) : m_radius ? arcOf(circular()) : arcOf(m_arc);
    if (!arc)
        return {};
    Points points = flatten(isWhole() ? straightened(*arc) : *arc);
    if (!isWhole() && m_closure == ArcClosure::Pie)
        points.push_back(centre);
    return points;
}

Points joinMembers(std::vector<Points> members)
{
    // Of a member its last point stays too, and two more close it.
    const int64_t room = INT16_MAX - 4 * std::ssize(members);
    require(room > 0, "a compound polygon has too many members");
    int64_t total = 0;
    for (const Points& member : members)
        total += std::ssize(member);
    // Two members leave room for 32759; 70000 points give 70000 / 32759 + 1 = 3, so every third
    // point stays.
    if (total > room) {
        for (Points& member : members)
            keepEveryNth(member, total / room + 1);
    }
    return joinRings(members);
}

} // namespace glancer::wpg2
