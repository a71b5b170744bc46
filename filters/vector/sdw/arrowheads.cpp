/*
 * Draws the heads at the two ends of a line, in the pen's colour and in proportion to its width.
 * drawArrowheads splits the kinds, sets a fill if a head needs one, and has drawHead build each
 * shape from the tip and the point next to it.
 */
#include "filters/vector/sdw/arrowheads.h"

#include <cmath>
#include <numbers>

namespace glancer::sdw {

namespace {

enum class Head {
    None,
    Triangle,
    Open,
    OpenToo,
    BackTriangle,
    BackOpen,
    BackOpenToo,
    Bar,
    Square,
    Disc,
};

struct LineEnd {
    Head head;
    Point tip, neighbour;

    // Codes 10 to 15 name no head, and a neighbour equal to the tip gives no direction.
    bool hasHead() const { return head != Head::None && head <= Head::Disc && tip != neighbour; }
    bool isFilled() const
    {
        return hasHead() && (head == Head::Triangle || head == Head::BackTriangle || head >= Head::Square);
    }
};

void drawHead(Drawing& drawing, const LineEnd& end)
{
    constexpr int smallest = 58;
    constexpr double quarterTurn = std::numbers::pi / 2;
    const int width = drawing.line->width;
    const int size = std::max(width, smallest);
    const double along = std::atan2(end.neighbour.y - end.tip.y, end.neighbour.x - end.tip.x);
    // The offset is rounded before it gets its sign, which keeps the heads symmetrical.
    const auto moved = [&](Point from, int sign, double length, double turn) {
        return clampedPoint(from.x + sign * rounded(length * std::cos(along + turn)),
                            from.y + sign * rounded(length * std::sin(along + turn)));
    };

    if (end.head == Head::Disc) {
        drawing.drawCircle({end.tip, int16_t(size)});
    } else if (end.head == Head::Square) {
        // With a pen of 100 the reach is 212.13, which at 45 degrees puts the corners 150 to
        // either side of the tip.
        const double reach = width >= smallest ? 2.1213 * width : 82;
        const auto corner = [&](int sign, int side) { return moved(end.tip, sign, reach, side * quarterTurn / 2); };
        // This order goes round the square; swapping the last two would cross its sides.
        drawing.drawPolygon(std::array{corner(1, 1), corner(1, -1), corner(-1, 1), corner(-1, -1)});
    } else if (end.head == Head::Bar) {
        drawing.drawPolyline(std::array{moved(end.tip, 1, size, quarterTurn), moved(end.tip, -1, size, quarterTurn)});
    } else {
        // The base lies on the line for the forward heads and beyond the tip for the backward
        // ones. With a pen of 100 it is 225 from the tip, and the wings are 110 to each side of
        // it.
        const Point base = moved(end.tip, end.head < Head::BackTriangle ? 1 : -1, 2.25 * size, 0);
        const std::array points{moved(base, 1, 1.1 * size, quarterTurn), end.tip,
                                moved(base, -1, 1.1 * size, quarterTurn)};
        if (end.isFilled())
            drawing.drawPolygon(points);
        else
            drawing.drawPolyline(points);
    }
}

} // namespace

void drawArrowheads(Drawing& drawing, std::span<const Point> line, uint8_t kinds)
{
    // The line needs at least two points. Kinds of 0x17 put a bar at the start and a triangle at
    // the end.
    std::array ends{LineEnd{Head(kinds & 0x0F), line[0], line[1]},
                    LineEnd{Head(kinds >> 4), line.back(), line[line.size() - 2]}};
    if (std::ranges::any_of(ends, &LineEnd::isFilled)) {
        const Color color = drawing.line->color;
        *drawing.fill = {LineStyle::Solid, 1, color, false, FillStyle::Solid, color, 0};
        // Reported here so that the fill precedes both heads, even when the first one drawn is
        // open and would report only the pen.
        drawing.reportFill();
        std::ranges::reverse(ends);
    }
    for (const LineEnd& end : ends) {
        if (end.hasHead())
            drawHead(drawing, end);
    }
}

} // namespace glancer::sdw
