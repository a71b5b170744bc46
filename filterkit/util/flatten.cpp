/*
 * Turns elliptical arcs and Bezier curves into lists of points. Arcs are sampled every half degree
 * on an upright ellipse and then rotated and moved; curves are halved a fixed number of times. The
 * exported functions wrap this in `guarded`, so an exception becomes a null result, and the caller
 * owns the returned list.
 */
#include "filterkit/geometry.h"

#include <cmath>
#include <vector>

using namespace glancer;

namespace {

// Deliberately not exact: every flattened arc in a written file depends on these digits.
constexpr double radiansPerHalfDegree = 0.008727;
constexpr double radiansPerDegreeOfRotation = 0.017454;
constexpr int halfDegreesPerTurn = 720;

// Compares with the last point only, so a closed arc keeps its final point although it equals the
// first.
template <typename Position>
void appendDistinct(std::vector<Position>& points, Position point)
{
    if (points.empty() || points.back() != point)
        points.push_back(point);
}

/// From 0 to 720, both included.
int halfDegrees(double degrees)
{
    // Examples: -10 gives 700, 370 gives 20, 0 gives 0, but 360 gives 720, so that a full turn
    // stays distinct from none.
    double angle = std::fmod(degrees, 360);
    if (angle < 0 || (angle == 0 && degrees > 0))
        angle += 360;
    return rounded(angle * 2);
}

std::vector<Point> flattenArc(Point centre, double rotation, int xRadius, int yRadius, double start, double end)
{
    // A start of 720 becomes 0 and an end of 0 becomes 720. Equal results, as for 90 to 90, mean
    // the whole ellipse; 350 to 10 becomes 700 to 740.
    int first = halfDegrees(start) % halfDegreesPerTurn;
    int last = halfDegrees(end) == 0 ? halfDegreesPerTurn : halfDegrees(end);
    if (first == last) {
        first = 0;
        last = halfDegreesPerTurn;
    } else if (last < first) {
        last += halfDegreesPerTurn;
    }

    std::vector<std::pair<int, int>> upright;
    for (int step = first; step <= last; ++step) {
        const double angle = step * radiansPerHalfDegree;
        // Duplicates are dropped before the rotation, so the number of points does not depend on
        // the angle of rotation.
        appendDistinct(upright, {rounded(xRadius * std::cos(angle)), rounded(yRadius * std::sin(angle))});
    }

    const double cosine = std::cos(rotation * radiansPerDegreeOfRotation);
    const double sine = std::sin(rotation * radiansPerDegreeOfRotation);
    std::vector<Point> points;
    points.reserve(upright.size());
    for (const auto& [x, y] : upright)
        points.push_back(
            clampedPoint(centre.x + rounded(x * cosine - y * sine), centre.y + rounded(x * sine + y * cosine)));
    return points;
}

Point middle(Point a, Point b)
{
    // The sums are formed in int, so two coordinates of 30000 do not overflow; halves are cut
    // toward zero.
    return {int16_t((a.x + b.x) / 2), int16_t((a.y + b.y) / 2)};
}

/// De Casteljau's halving; the control points of the last pieces stand in for the curve.
void appendSegment(std::vector<Point>& points, Point a, Point b, Point c, Point d, int halvings)
{
    if (halvings == 0) {
        for (const Point point : {a, b, c, d})
            appendDistinct(points, point);
        return;
    }
    const Point ab = middle(a, b), bc = middle(b, c), cd = middle(c, d);
    const Point abc = middle(ab, bc), bcd = middle(bc, cd), split = middle(abc, bcd);
    appendSegment(points, a, ab, abc, split, halvings - 1);
    appendSegment(points, split, bcd, cd, d, halvings - 1);
}

std::vector<Point> flattenSegments(std::span<const Point> controls)
{
    constexpr size_t mostFineSegments = 50;
    require(controls.size() >= 4, "a curve needs four control points");
    // Up to 50 segments get 16 pieces each, at most 2401 points in all; 51 segments get 8 pieces
    // each, at most 1225.
    const int halvings = (controls.size() - 1) / 3 <= mostFineSegments ? 4 : 3;
    std::vector<Point> points;
    // Neighbouring segments share an end point, hence steps of three. Controls left over after the
    // last full segment are ignored: six controls draw one segment.
    for (; controls.size() >= 4; controls = controls.subspan(3))
        appendSegment(points, controls[0], controls[1], controls[2], controls[3], halvings);
    return points;
}

} // namespace

PointList* MRARCTOPOLYLINES(Point centre, double rotation, int16_t xRadius, int16_t yRadius, double start, double end)
{
    return guarded<PointList*>(
        nullptr, [&] { return makePointList(flattenArc(centre, rotation, xRadius, yRadius, start, end)).release(); });
}

PointList* MRCURVETOPOLYLINES(const PointList* controls)
{
    return guarded<PointList*>(nullptr, [&] { return makePointList(flattenSegments(pointsOf(controls))).release(); });
}
