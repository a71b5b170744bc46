/*
 * Checks that arcs given by a few points come out on the right side of their centre. Both tests
 * build an arc body around `centre`, let arcOf turn it into an Arc and compare the middle of the
 * flattened result with a point found by trigonometry. The tolerance of 10 units absorbs rounding.
 */
#include "filterkit/geometry.h"
#include "tests/support/support.h"

#include <cmath>

namespace glancer::test {
namespace {

constexpr Point centre{1000, 1000};

Point toward(double degrees, double length, Point from = centre)
{
    return {int16_t(std::lround(from.x + length * std::cos(degrees * radiansPerDegree))),
            int16_t(std::lround(from.y + length * std::sin(degrees * radiansPerDegree)))};
}

/// The point of the flattened arc halfway along it.
Point middleOf(const std::optional<Arc>& arc)
{
    // A missing arc yields {0, 0}, over 1000 units from the expected points here, so it fails the
    // comparison.
    const Points points = arc ? flatten(*arc) : Points();
    return points.empty() ? Point{} : points[points.size() / 2];
}

TEST(Geometry, AnEllipticalArcKeepsToTheQuarterItSpansWhateverItsTurn)
{
    for (const int turn : {0, 45, 90, 91, 135, 180, 225, 269, 270, 315}) {
        for (const int hand : {90, -90}) {
            SCOPED_TRACE(testing::Message() << turn << " " << hand);
            const Point first = toward(turn, 400), second = toward(turn + hand, 200);
            const EllipseArcBody quarter{{centre, first, second}, first, second};
            // Half of the quarter is 45 degrees along both half-axes: turn 0 with hand 90 gives
            // (1000 + 283, 1000 + 141).
            const Point halfway = toward(turn + hand, 200 * std::sin(45 * radiansPerDegree),
                                         toward(turn, 400 * std::cos(45 * radiansPerDegree)));
            EXPECT_LT(distance(middleOf(arcOf(quarter)), halfway), 10);
        }
    }
}

TEST(Geometry, AnArcThroughThreePointsPassesTheMiddleOneInEitherOrder)
{
    for (const auto& [from, to] : {std::pair{0, 90}, {90, 0}, {200, 340}, {340, 200}}) {
        SCOPED_TRACE(testing::Message() << from << " " << to);
        const Point via = toward((from + to) / 2.0, 300);
        const CircleArcBody arc{ArcForm::ThreePoints, {toward(from, 300), via, toward(to, 300)}, 0};
        EXPECT_LT(distance(middleOf(arcOf(arc)), via), 10);
    }
}

} // namespace
} // namespace glancer::test
