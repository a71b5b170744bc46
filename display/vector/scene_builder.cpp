/*
 * Turns the objects of a picture into scene items, with geometry in points and colours resolved.
 * Each draw call builds a path in the picture's units, maps it through m_toSheet and appends it to
 * m_scene. Open lines go through addLine and closed figures through addFigure, while addArc picks
 * one of them by the closure. Attributes are read at the time of the draw call, so the order of
 * calls matters, and text that is appended joins the label that drawText began last.
 */
#include "display/vector/scene_builder.h"

#include "display/printing.h"
#include "display/raster_image.h"
#include "filterkit/geometry.h"

#include <QtMath>

namespace glancer::display {

namespace {

QPointF toQt(Point point)
{
    return QPointF(point.x, point.y);
}

QSizeF sheetSize(const ConversionContext& context)
{
    constexpr double usualUnitsPerInch = 96;
    const auto [x0, y0, x1, y1] = context.bounds;
    // Without an extent, the transform from the bounds to the sheet could not be inverted.
    require(x0 != x1 && y0 != y1, "the picture has no extent");
    // The stated size is in inches and counts only when both sides are usable: zero, infinity and
    // NaN are not normal. Otherwise bounds of 960 by 480 units make 10 by 5 inches.
    if (std::isnormal(context.width) && std::isnormal(context.height))
        return QSizeF(std::abs(context.width), std::abs(context.height)) * pointsPerInch;
    return QSizeF(std::abs(x1 - x0), std::abs(y1 - y0)) / usualUnitsPerInch * pointsPerInch;
}

/// Puts the unit square on the bounds. Their first corner is the lower left one, whichever way the axes run.
QTransform squareOn(Bounds bounds)
{
    // For bounds from (0, 0) to (100, 50), the square's top left corner goes to (0, 50) and its
    // bottom left one to (0, 0).
    return QTransform(bounds.x1 - bounds.x0, 0, 0, bounds.y0 - bounds.y1, bounds.x0, bounds.y1);
}

/// Puts the unit circle on the figure.
QTransform circleOn(const EllipseBody& ellipse)
{
    const QPointF centre = toQt(ellipse.centre);
    // The two radii become the images of the x and y axes. They need not be at right angles, so
    // slanted ellipses need no special case.
    const QPointF first = toQt(ellipse.first) - centre, second = toQt(ellipse.second) - centre;
    return {first.x(), first.y(), second.x(), second.y(), centre.x(), centre.y()};
}

QTransform circleOn(Point centre, int radius)
{
    return QTransform(radius, 0, 0, radius, centre.x, centre.y);
}

constexpr QRectF aroundUnitCircle(-1, -1, 2, 2);

QPainterPath wholeEllipse(const QTransform& ellipse)
{
    QPainterPath path;
    path.addEllipse(aroundUnitCircle);
    return ellipse.map(path);
}

QPainterPath pathThrough(std::span<const Point> points, bool disjoint = false)
{
    QPainterPath path;
    path.reserve(int(points.size()) + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        // Disjoint points are taken in pairs, 0 to 1 and 2 to 3, with no line between the pairs.
        // Otherwise only the first point starts a line.
        if ((disjoint ? i % 2 : i) == 0)
            path.moveTo(toQt(points[i]));
        else
            path.lineTo(toQt(points[i]));
    }
    return path;
}

/// The ways to and from the holes are left out, so that they get no edge.
QPainterPath polygonPath(std::span<const Point> points)
{
    // Every ring is a subpath of its own; whether an inner one is a hole depends on the fill rule
    // that addFigure sets.
    QPainterPath path;
    for (const auto ring : ringsOf(points)) {
        // What does not close by itself is no hole, but a further loop through the first point.
        path.moveTo(toQt(ring.front() == ring.back() ? ring.front() : points.front()));
        for (const Point point : ring)
            path.lineTo(toQt(point));
        path.closeSubpath();
    }
    return path;
}

} // namespace

// m_toSheet goes from the bounds to the unit square and on to the sheet, whose y axis thus always
// points down. It reads m_scene.size, so m_scene must be declared ahead of it.
SceneBuilder::SceneBuilder(const ConversionContext& context)
    : m_scene{.size = sheetSize(context)}
    , m_toSheet(squareOn(context.bounds).inverted()
                * QTransform::fromScale(m_scene.size.width(), m_scene.size.height()))
    , m_source(context.sourceFormat)
    , m_colors(context.colorModel)
{
    constexpr int defaultLinesPerPicture = 50;
    // Text that comes before any text attributes still gets a size: 100 units in a picture 5000
    // units high.
    setText({.height = int16_t(std::abs(context.bounds.y1 - context.bounds.y0) / defaultLinesPerPicture)});
}

void SceneBuilder::drawPolyline(std::span<const Point> points, int disjoint)
{
    addLine(pathThrough(points, disjoint));
}

void SceneBuilder::drawPolygon(std::span<const Point> points)
{
    addFigure(polygonPath(points));
}

void SceneBuilder::drawRectangle(const RectangleBody& rectangle)
{
    QPainterPath path;
    path.addRect({toQt(rectangle.corner), toQt(rectangle.opposite)});
    addFigure(path);
}

void SceneBuilder::drawCircle(const CircleBody& circle)
{
    addFigure(wholeEllipse(circleOn(circle.centre, circle.radius)));
}

void SceneBuilder::drawEllipse(const EllipseBody& ellipse)
{
    addFigure(wholeEllipse(circleOn(ellipse)));
}

void SceneBuilder::drawCircleArc(const CircleArcBody& body, Closure closure)
{
    // When no arc can be made of the body, an open one given by points on its curve is drawn as
    // straight lines through them. Closed and centred ones are left out.
    if (const auto arc = arcOf(body))
        addArc(circleOn(arc->centre, arc->xRadius), arc->start, arc->end, closure);
    else if (!closure && body.form != ArcForm::Centred)
        drawPolyline(body.points, false);
}

void SceneBuilder::drawEllipseArc(const EllipseArcBody& arc, Closure closure)
{
    const QTransform ellipse = circleOn(arc.ellipse);
    // A flat ellipse has no inverse, and an end at the centre has no direction.
    if (!ellipse.isInvertible() || arc.start == arc.ellipse.centre || arc.end == arc.ellipse.centre)
        return;
    // Angles are measured on the unit circle, not on the page. With radii of 200 and 100 along the
    // axes, the point (141, 71) from the centre is at 45 degrees, though it is seen at 27.
    const auto angleOf = [toCircle = ellipse.inverted()](Point end) {
        const QPointF ray = toCircle.map(toQt(end));
        return qRadiansToDegrees(std::atan2(ray.y(), ray.x()));
    };
    addArc(ellipse, angleOf(arc.start), angleOf(arc.end), closure);
}

void SceneBuilder::setText(const TextAttributes& text)
{
    // The lettering takes what it needs from the face first; then the pointer is dropped, since
    // the face belongs to the caller. The other attributes stay for drawText and appendText.
    m_lettering = Lettering(text, m_source, unit());
    m_text = text;
    m_text.face = nullptr;
}

void SceneBuilder::drawText(Point position, std::string_view text, bool final)
{
    // Reversed axes turn the base line with them, but never mirror the letters.
    const double radians = qDegreesToRadians(m_text.angle / 10.0);
    // Only the signs of the axes are used, which leaves a pure rotation. The angle is in tenths of
    // a degree: with an upward y axis, 900 gives right = 0 and down = -1, so the text climbs the
    // page.
    const double right = std::copysign(1, m_toSheet.m11()) * std::cos(radians);
    const double down = std::copysign(1, m_toSheet.m22()) * std::sin(radians);
    const QPointF origin = m_toSheet.map(toQt(position));

    // Taken before the label is added, when the size equals its index. An index stays valid when
    // the vector grows, unlike a pointer.
    m_lastLabel = m_scene.items.size();
    m_scene.items.emplace_back(Label({right, down, -down, right, origin.x(), origin.y()}, m_text));
    appendText(text, final);
}

void SceneBuilder::appendText(std::string_view text, bool)
{
    // Colour and lettering are those of the moment, so attributes set since drawText apply to this
    // piece, while the label keeps its angle and alignment.
    m_lettering.color = colorOf(m_text.color);
    if (m_lastLabel && !text.empty())
        std::get<Label>(m_scene.items[*m_lastLabel]).append(text, m_lettering);
}

void SceneBuilder::drawMarkers(std::span<const Point> points, bool joined)
{
    using enum MarkerOutline::Form;
    // Drawn first, so that the markers lie on top of the line.
    if (joined)
        drawPolyline(points, false);
    const QColor color = colorOf(m_marker.color);
    for (const Point centre : points) {
        // A missing outline ends the whole call, not just this marker.
        const auto outline = markerOutline(m_marker, centre);
        if (!outline)
            return;
        const QPainterPath path = outline->form == Strokes   ? pathThrough(outline->points, true)
                                  : outline->form == Polygon ? polygonPath(outline->points)
                                                             : wholeEllipse(circleOn(centre, outline->radius));
        const FillStyle interior =
            outline->form == Polygon || outline->form == Disc ? FillStyle::Solid : FillStyle::Empty;
        // The width of zero makes the outline a hairline at any size.
        m_scene.items.emplace_back(Shape{m_toSheet.map(path), {LineStyle::Solid, 0, color}, {interior, color}});
    }
}

void SceneBuilder::drawRaster(RasterBody& raster)
{
    const QTransform placement = squareOn(raster.bounds) * m_toSheet;
    const QPointF middle = placement.map(QPointF(0.5, 0.5));
    QTransform turn;
    // Qt applies the last call first: the middle moves to the origin, the turn is made, and the
    // middle moves back. Turning comes after the placement on the sheet, so unequal axes do not
    // skew the image. The minus makes positive rotations counterclockwise.
    turn.translate(middle.x(), middle.y()).rotate(-raster.rotation).translate(-middle.x(), -middle.y());
    m_scene.items.emplace_back(Bitmap{toQImage(raster), placement * turn});
}

void SceneBuilder::addLine(const QPainterPath& path)
{
    m_scene.items.emplace_back(Shape{m_toSheet.map(path), strokeOf(m_line.style, m_line.width, m_line.color)});
}

void SceneBuilder::addFigure(const QPainterPath& path)
{
    // The default Stroke has the style None, which means no edge at all, unlike a width of zero.
    const Stroke edge = hasEdge(m_fill) ? strokeOf(m_fill.edgeStyle, m_fill.edgeWidth, m_fill.edgeColor) : Stroke{};
    QPainterPath onSheet = m_toSheet.map(path);
    onSheet.setFillRule(m_fill.rule == FillRule::NonZero ? Qt::WindingFill : Qt::OddEvenFill);
    m_scene.items.emplace_back(Shape{onSheet, edge, currentFill()});
}

void SceneBuilder::addArc(const QTransform& ellipse, double start, double end, Closure closure)
{
    // Qt counts angles toward the negative y axis.
    const double sweep = end > start ? end - start : end - start + 360;
    QPainterPath path;
    // The arc is built on the unit circle and mapped afterwards, so the angles must refer to that
    // circle.
    path.arcMoveTo(aroundUnitCircle, -start);
    path.arcTo(aroundUnitCircle, -start, -sweep);
    if (!closure)
        return addLine(ellipse.map(path));
    // A pie closes through the centre; any other closure takes the straight chord.
    if (closure == ArcClosure::Pie)
        path.lineTo(0, 0);
    path.closeSubpath();
    addFigure(ellipse.map(path));
}

QColor SceneBuilder::colorOf(Color color) const
{
    const auto [red, green, blue] = m_colors.resolve(color);
    return {red, green, blue};
}

// The two unit sizes are averaged geometrically: at 0.5 by 2 points per unit, a width of 10
// becomes 10 points. Zero is painted as a hairline.
Stroke SceneBuilder::strokeOf(LineStyle style, int width, Color color) const
{
    // A width of 1 is what a file says, and a reader assumes, for a line as fine as the device draws.
    return {style, width > 1 ? width * std::sqrt(unit().width() * unit().height()) : 0, colorOf(color)};
}

Fill SceneBuilder::currentFill() const
{
    if (!isFilled(m_fill))
        return {};
    const QColor color = colorOf(m_fill.color);
    // For a hatch, coverage sets the density: 50 percent keeps the usual spacing, and 100 percent
    // halves it.
    const double coverage = shadePercent(m_fill) / 100.0;
    if (m_fill.style != FillStyle::Shade)
        return {plainFillStyle(m_fill.style), color, 1.5 - coverage};
    // A shade is a solid mixture with white: at 25 percent, a component of 0 becomes 191, and 255
    // stays as it is.
    const auto tint = [=](int component) { return qRound(255 - (255 - component) * coverage); };
    return {FillStyle::Solid, {tint(color.red()), tint(color.green()), tint(color.blue())}};
}

} // namespace glancer::display
