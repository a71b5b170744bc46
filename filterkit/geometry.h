#pragma once

// The figures of vector pictures. Angles are degrees from the x axis toward the y axis.

#include "filterkit/objects.h"

#include <optional>
#include <vector>

namespace glancer {

using Points = std::vector<Point>;

// Deliberately not exact: the numbers in written files depend on these digits.
constexpr double degreesPerRadian = 57.29577951;
constexpr double radiansPerDegree = 0.017453292;
constexpr double radiansPerTenth = 0.0017453292;

/// The kit's rounding: a half is added, and the sum cut toward zero.
inline int rounded(double value)
{
    return narrow<int>(value + 0.5);
}

/// For the outskirts of a figure, which may lie beyond the coordinate space though its centre does not.
constexpr Point clampedPoint(int x, int y)
{
    return {int16_t(std::clamp(x, INT16_MIN, INT16_MAX)), int16_t(std::clamp(y, INT16_MIN, INT16_MAX))};
}

/// From 0 up to 360.
double direction(Point from, Point to);
double distance(Point from, Point to);
/// Whether the shorter way from `first` to `second` round the centre is clockwise.
bool turnsClockwise(Point centre, Point first, Point second);

/// Runs counter-clockwise from `start` to `end`, which count from the rotated x axis. Equal angles are a whole turn.
struct Arc {
    Point centre;
    int xRadius, yRadius;
    double rotation = 0;
    double start = 0, end = 360;
};

// Each gives nothing for a figure without a shape: an axis without length, an end on the centre, points in a line.
std::optional<Arc> arcOf(const CircleArcBody& arc);
/// The angles of these two are whole degrees.
std::optional<Arc> arcOf(const EllipseBody& ellipse);
std::optional<Arc> arcOf(const EllipseArcBody& arc);

inline CircleArcBody withoutClosure(const ClosedCircleArcBody& arc)
{
    return {arc.form, {arc.points[0], arc.points[1], arc.points[2]}, arc.radius};
}

/// The same ellipse without a rotation, if its axes are level and upright.
Arc straightened(Arc ellipse);

Points flatten(const Arc& arc);
/// Cubic Bézier segments that share their ends. Fewer than four control points give no point.
Points flattenCurve(std::span<const Point> controls);
/// The corners may come in any order. The radii are limited to half the sides.
Points roundedRectangle(Point corner, Point opposite, int xRadius, int yRadius);

/// A polygon with holes is one list, in which every ring but the last is followed by the very first point.
std::vector<std::span<const Point>> ringsOf(std::span<const Point> polygon);

struct MarkerOutline {
    enum class Form { Strokes, Polygon, Disc, Ring };

    Form form;
    int radius;
    Points points; ///< the ends of the strokes in pairs, or the corners of the polygon
};

/// Nothing for a kind that has no shape.
std::optional<MarkerOutline> markerOutline(const MarkerAttributes& marker, Point centre);

} // namespace glancer
