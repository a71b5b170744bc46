/*
 * Turns the kit's curves, polygons and markers into forms that a writer can draw. The arcOf
 * functions bring circular and elliptical figures to one form, Arc, which runs counter-clockwise
 * whatever the order of the given points; flatten then makes points of it. A figure without a
 * shape is reported as nullopt, so callers must test the result before they flatten it.
 */
#include "filterkit/geometry.h"

#include <cmath>

namespace glancer {

namespace {

template <typename Angle>
Angle positive(Angle degrees)
{
    return degrees < 0 ? degrees + 360 : degrees;
}

double directionOf(double dx, double dy)
{
    return positive(std::atan2(dy, dx) * degreesPerRadian);
}

// Positive when the shorter way from a to b round the origin is counter-clockwise, 0 when the
// three lie in a line. The doubles matter: differences reach 65535, and their products do not fit
// in an int.
double crossProduct(Point origin, Point a, Point b)
{
    return double(a.x - origin.x) * (b.y - origin.y) - double(a.y - origin.y) * (b.x - origin.x);
}

// Finds the centre of the circle through the three points. For (0,0), (5,5) and (10,0) the divisor
// is -100, the centre (5,0) and the radius 5; the arc then runs from 0 to 180 degrees, over (5,5).
std::optional<Arc> arcThrough(Point from, Point via, Point to)
{
    const double divisor = 2 * crossProduct(from, via, to);
    if (divisor == 0)
        return std::nullopt;
    const auto squaredDistance = [&](Point p) { return std::pow(p.x - from.x, 2) + std::pow(p.y - from.y, 2); };
    const double x =
        from.x + (squaredDistance(via) * (to.y - from.y) - squaredDistance(to) * (via.y - from.y)) / divisor;
    const double y =
        from.y + (squaredDistance(to) * (via.x - from.x) - squaredDistance(via) * (to.x - from.x)) / divisor;
    const double radius = std::hypot(from.x - x, from.y - y);
    // An arc so flat that its circle leaves the coordinate space is as good as a line.
    if (std::max({std::abs(x), std::abs(y), radius}) > INT16_MAX)
        return std::nullopt;

    // A negative divisor means that the points run clockwise, so the ends change places to suit an
    // Arc.
    if (divisor < 0)
        std::swap(from, to);
    return Arc{.centre = {int16_t(rounded(x)), int16_t(rounded(y))},
               .xRadius = rounded(radius),
               .yRadius = rounded(radius),
               .start = directionOf(from.x - x, from.y - y),
               .end = directionOf(to.x - x, to.y - y)};
}

Points copyOf(const Owned<PointList>& list)
{
    return {list->points, list->points + list->count};
}

} // namespace

double direction(Point from, Point to)
{
    return directionOf(to.x - from.x, to.y - from.y);
}

double distance(Point from, Point to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

bool turnsClockwise(Point centre, Point first, Point second)
{
    return crossProduct(centre, first, second) < 0;
}

std::optional<Arc> arcOf(const CircleArcBody& arc)
{
    if (arc.form != ArcForm::Centred)
        return arcThrough(arc.points[0], arc.points[1], arc.points[2]);
    const auto& [centre, start, end] = arc.points;
    if (start == centre || end == centre)
        return std::nullopt;
    return Arc{centre, arc.radius, arc.radius, 0, direction(centre, start), direction(centre, end)};
}

std::optional<Arc> arcOf(const EllipseBody& ellipse)
{
    const auto [centre, first, second] = ellipse;
    if (first == centre || second == centre)
        return std::nullopt;
    // Capped because flatten narrows the radii to 16 bits, and two points may lie farther apart
    // than that.
    const auto radius = [&](Point end) { return std::min(rounded(distance(ellipse.centre, end)), INT16_MAX); };
    return Arc{centre, radius(first), radius(second), double(rounded(direction(centre, first)))};
}

std::optional<Arc> arcOf(const EllipseArcBody& arc)
{
    const EllipseBody& ellipse = arc.ellipse;
    std::optional<Arc> result = arcOf(ellipse);
    if (!result || arc.start == ellipse.centre || arc.end == ellipse.centre)
        return std::nullopt;
    const double axis = direction(ellipse.centre, ellipse.first);
    // The angles count from the first axis: with an axis at 30 degrees, a start at 120 becomes 90.
    result->start = positive(rounded(direction(ellipse.centre, arc.start) - axis));
    result->end = positive(rounded(direction(ellipse.centre, arc.end) - axis));
    // A second axis clockwise from the first reverses the sense of the arc, so the ends change
    // places to keep it counter-clockwise.
    if (turnsClockwise(ellipse.centre, ellipse.first, ellipse.second))
        std::swap(result->start, result->end);
    return result;
}

Arc straightened(Arc ellipse)
{
    if (std::fmod(ellipse.rotation, 90) != 0)
        return ellipse;
    // Swaps at 90 and 270 degrees, not at 0 or 180. The start and end are left alone, so this
    // suits whole ellipses only.
    if (std::fmod(ellipse.rotation, 180) != 0)
        std::swap(ellipse.xRadius, ellipse.yRadius);
    ellipse.rotation = 0;
    return ellipse;
}

Points flatten(const Arc& arc)
{
    return copyOf(own(MRARCTOPOLYLINES(arc.centre, arc.rotation, narrow<int16_t>(arc.xRadius),
                                       narrow<int16_t>(arc.yRadius), arc.start, arc.end)));
}

Points flattenCurve(std::span<const Point> controls)
{
    return controls.size() < 4 ? Points() : copyOf(own(MRCURVETOPOLYLINES(makePointList(controls).get())));
}

Points roundedRectangle(Point corner, Point opposite, int xRadius, int yRadius)
{
    const auto [left, right] = std::minmax(corner.x, opposite.x);
    const auto [bottom, top] = std::minmax(corner.y, opposite.y);
    const int rx = std::min(std::abs(xRadius), (right - left) / 2);
    const int ry = std::min(std::abs(yRadius), (top - bottom) / 2);

    Points outline;
    double angle = 0;
    // For corners (0,0) and (100,40) with radii of 10 the centres are (90,30), (10,30), (10,10)
    // and (90,10), which take the quarters in turn from angle 0. The straight sides are the joins
    // between the quarters.
    for (const Point centre : {clampedPoint(right - rx, top - ry), clampedPoint(left + rx, top - ry),
                               clampedPoint(left + rx, bottom + ry), clampedPoint(right - rx, bottom + ry)}) {
        const Points quarter = flatten({centre, rx, ry, 0, angle, angle + 90});
        outline.insert(outline.end(), quarter.begin(), quarter.end());
        angle += 90;
    }
    return outline;
}

std::vector<std::span<const Point>> ringsOf(std::span<const Point> polygon)
{
    const auto isElsewhere = [&](Point point) { return point != polygon.front(); };
    std::vector<std::span<const Point>> rings;
    // A B C A D E F gives the rings A B C and D E F. The rings are views into the caller's list,
    // which must outlive them. An empty list gives no ring.
    for (auto begin = polygon.begin(); begin != polygon.end();) {
        // A polygon that merely begins with the same point twice has not come back to it yet.
        const auto end = std::find(std::find_if(begin, polygon.end(), isElsewhere), polygon.end(), polygon.front());
        rings.emplace_back(begin, end);
        // Steps over the separating point and its repeats; a closing one at the end adds no empty
        // ring.
        begin = std::find_if(end, polygon.end(), isElsewhere);
    }
    return rings;
}

std::optional<MarkerOutline> markerOutline(const MarkerAttributes& marker, Point centre)
{
    using enum MarkerOutline::Form;
    // A size of 7 gives 3, while 0 and 1 give 1, so that the marker keeps an extent.
    const int radius = std::max(marker.size / 2, 1);
    const auto outline = [&](MarkerOutline::Form form, Points units = {}) {
        // Offsets are in units of the radius: (1,-1) with radius 3 round (10,10) becomes (13,7).
        for (Point& point : units)
            point = clampedPoint(centre.x + point.x * radius, centre.y + point.y * radius);
        return MarkerOutline{form, radius, std::move(units)};
    };
    switch (marker.kind) {
    case MarkerKind::Dot:
        return outline(Disc);
    case MarkerKind::Plus:
        return outline(Strokes, {{-1, 0}, {1, 0}, {0, -1}, {0, 1}});
    case MarkerKind::Asterisk:
        return outline(Strokes, {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}});
    case MarkerKind::Circle:
        return outline(Ring);
    case MarkerKind::Cross:
        return outline(Strokes, {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}});
    case MarkerKind::Square:
        return outline(Polygon, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    case MarkerKind::Diamond:
        return outline(Polygon, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    case MarkerKind::Triangle:
        return outline(Polygon, {{-1, -1}, {1, -1}, {0, 1}});
    default:
        return std::nullopt;
    }
}

} // namespace glancer
