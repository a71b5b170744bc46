/*
 * Paints cell borders, and the drawings that lie over a sheet, which are either shapes or boxes of
 * text. A shape's pen is set first, because the line, its arrow heads and the outline all take
 * their colour and width from the painter. Closed shapes become a path that is filled and then
 * stroked. Styles from the records index the tables below, whose order must therefore keep step
 * with the enums.
 */
#include "display/sheet/drawings.h"

#include "display/sheet/cell_text.h"

#include <QPainterPath>

namespace glancer::display::sheet {

namespace {

// Dashes are measured in pen widths, and none means a solid line. A width of 0 draws nothing.
struct Stroke {
    int width;
    QList<qreal> dashes = {};
};

/// By BorderStyle. A double line is two strokes.
const Stroke borderStrokes[] = {{0}, {1, {2, 2}}, {1, {1, 1}}, {1, {4, 2}}, {1, {6, 2, 2, 2}}, {1}, {2}, {3}, {1}};

constexpr Qt::PenStyle shapeLines[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                       Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
// By line weight; paintShape() draws heavier ones like the last.
constexpr double shapeLineWidths[] = {0.5, 1, 2, 3};
constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,       Qt::FDiagPattern,
                                      Qt::BDiagPattern, Qt::DiagCrossPattern, Qt::CrossPattern};

void paintBorder(QPainter& painter, QLineF line, SheetBorder border)
{
    const Stroke& stroke = borderStrokes[size_t(border.style)];
    if (stroke.width == 0)
        return;
    // Square caps reach half a width beyond the ends, so that solid borders close their corners.
    // On dashes they would eat into the gaps.
    QPen pen(toQt(border.color), stroke.width, Qt::SolidLine, stroke.dashes.empty() ? Qt::SquareCap : Qt::FlatCap);
    if (!stroke.dashes.empty())
        pen.setDashPattern(stroke.dashes);
    painter.setPen(pen);
    // A pen is centred on its line, so an odd width needs half a pixel to fill whole ones: a width
    // of 1 at 10.5 covers 10 to 11, a width of 2 at 10 covers 9 to 11.
    if (stroke.width % 2)
        line.translate(0.5, 0.5);
    if (border.style != BorderStyle::Double)
        return painter.drawLine(line);
    // A horizontal line at 20.5 becomes two, at 19.5 and 21.5; a vertical one is doubled sideways.
    const QPointF aside = line.dx() != 0 ? QPointF(0, 1) : QPointF(1, 0);
    painter.drawLines({line.translated(aside), line.translated(-aside)});
}

void paintArrowHead(QPainter& painter, QPointF tip, QPointF from, bool filled)
{
    constexpr double halfAngle = 22;
    QLineF barb(tip, from);
    // The head grows with the line: 9 long for a width of 1, 13 for 3. The two points must differ,
    // or the barbs have no direction; paintLine() sees to that.
    barb.setLength(7 + 2 * painter.pen().widthF());
    QLineF other = barb;
    barb.setAngle(barb.angle() + halfAngle);
    other.setAngle(other.angle() - halfAngle);

    const QPolygonF head{{barb.p2(), tip, other.p2()}};
    // A new pen is solid, so a dashed line still gets a whole head. Colour and width stay, as a
    // second head reads them from the painter again.
    painter.setPen(QPen(painter.pen().color(), painter.pen().widthF()));
    painter.setBrush(painter.pen().color());
    filled ? painter.drawPolygon(head) : painter.drawPolyline(head);
}

void paintLine(QPainter& painter, const QRectF& area, const ShapeRecord& shape)
{
    enum Heads { None, Open, Filled, BothOpen, BothFilled };
    const QPointF corners[] = {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()};
    // The corners run clockwise, and the line ends opposite its start: quadrant 1 goes from the
    // top right to the bottom left.
    const QPointF start = corners[shape.quadrant % 4], end = corners[(shape.quadrant + 2) % 4];
    painter.drawLine(start, end);
    if (shape.arrowHeads == None || shape.lineStyle == ShapeLine::Invisible || start == end)
        return;
    const bool filled = shape.arrowHeads == Filled || shape.arrowHeads == BothFilled;
    paintArrowHead(painter, end, start, filled);
    if (shape.arrowHeads >= BothOpen)
        paintArrowHead(painter, start, end, filled);
}

/// The area holds one quarter of the ellipse. What is filled is the sector.
QPainterPath arcPath(const QRectF& area, const ShapeRecord& shape)
{
    // The centre is the corner opposite the curve. Qt counts angles anticlockwise from three
    // o'clock, so quadrant 0 is the upper right quarter, with its centre at the bottom left. An
    // area of 30 by 20 belongs to an ellipse of 60 by 40.
    const QPointF centres[] = {area.bottomLeft(), area.bottomRight(), area.topRight(), area.topLeft()};
    const int quadrant = shape.quadrant % 4;
    QRectF ellipse({}, area.size() * 2);
    ellipse.moveCenter(centres[quadrant]);

    QPainterPath path;
    path.arcMoveTo(ellipse, 90 * quadrant);
    path.arcTo(ellipse, 90 * quadrant, 90);
    // Unfilled, the path stays open and only the curve is stroked; filled, the two straight sides
    // are stroked as well.
    if (shape.fillKind != ShapeFill::None) {
        path.lineTo(ellipse.center());
        path.closeSubpath();
    }
    return path;
}

QPainterPath outlineOf(const QRectF& area, const Drawing& drawing)
{
    constexpr double wholeSide = 16384;
    QPainterPath path;
    switch (drawing.shape.kind) {
    case ShapeKind::Arc:
        return arcPath(area, drawing.shape);
    case ShapeKind::Oval:
        path.addEllipse(area);
        break;
    case ShapeKind::RoundedRectangle: {
        // The first point's x is the diameter of the corners.
        const double radius = drawing.shape.points[0].x / 2.0;
        path.addRoundedRect(area, radius, radius);
        break;
    }
    case ShapeKind::Polyline:
    case ShapeKind::Polygon: {
        QPolygonF corners;
        // Points are fractions of the area's sides: an x of 8192 in an area 100 wide lies 50 from
        // its left.
        for (const ShapePoint& point : drawing.points)
            corners << area.topLeft() + QPointF(point.x * area.width(), point.y * area.height()) / wholeSide;
        path.addPolygon(corners);
        if (drawing.shape.kind == ShapeKind::Polygon)
            path.closeSubpath();
        break;
    }
    default:
        path.addRect(area);
    }
    return path;
}

void paintShape(QPainter& painter, const QRectF& area, const Drawing& drawing)
{
    const ShapeRecord& shape = drawing.shape;
    painter.setPen(QPen(toQt(shape.lineColor), shapeLineWidths[std::min<size_t>(shape.lineWeight, 3)],
                        shapeLines[size_t(shape.lineStyle)], Qt::FlatCap, Qt::MiterJoin));
    if (shape.kind == ShapeKind::Line)
        return paintLine(painter, area, shape);

    const QPainterPath outline = outlineOf(area, drawing);
    if (shape.fillKind == ShapeFill::Hatched) {
        // The hatch brush paints only its lines, so the background has to be laid under it.
        painter.fillPath(outline, toQt(shape.background));
        painter.fillPath(outline, QBrush(toQt(shape.fillColor), hatches[size_t(shape.hatch)]));
    } else if (shape.fillKind == ShapeFill::Solid) {
        painter.fillPath(outline, toQt(shape.fillColor));
    }
    // Comes last, or the fill would cover the inner half of the outline.
    painter.strokePath(outline, painter.pen());
}

} // namespace

void paintBorders(QPainter& painter, const QRect& area, const CellAttributes& attributes)
{
    if (!attributes.hasBorders)
        return;
    // An area over pixels 50 to 99 gets its left border on 49, the last pixel of the cell before,
    // and its right one on 99. Neighbours thus share one gridline.
    const QRectF frame = area.translated(-1, -1);
    // In the order of the attributes' borders: left, top, right, bottom.
    const QLineF sides[] = {{frame.topLeft(), frame.bottomLeft()},
                            {frame.topLeft(), frame.topRight()},
                            {frame.topRight(), frame.bottomRight()},
                            {frame.bottomLeft(), frame.bottomRight()}};
    for (size_t side = 0; side < std::size(sides); ++side)
        paintBorder(painter, sides[side], attributes.borders[side]);
}

void paintDrawing(QPainter& painter, const QRect& area, const Drawing& drawing, const Sheet& sheet)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, drawing.object.kind == SheetObjectKind::Shape);
    if (drawing.object.kind == SheetObjectKind::Shape) {
        // Half a pixel puts a stroke of width 1 on the same gridline pixels as the borders, so
        // that smoothing does not blur it over two.
        paintShape(painter, QRectF(area).translated(-0.5, -0.5), drawing);
    } else {
        const CellAttributes& attributes = drawing.object.attributes;
        if (attributes.fill != sheet_color::none)
            painter.fillRect(area, toQt(attributes.fill));
        paintBorders(painter, area, attributes);
        painter.setFont(fontOf(attributes.font, sheet));
        paintTextBox(painter, area, decoded(drawing.text), attributes);
    }
    painter.restore();
}

} // namespace glancer::display::sheet
