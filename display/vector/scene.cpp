/*
 * Paints the items of a scene in their order into a target rectangle, and cuts down a sheet that
 * its shapes hardly use. ScenePainter visits each item: shapes are mapped to the target before
 * they are painted, whereas labels and bitmaps are drawn through the painter's transform.
 * paintScene returns the index of the next item, which the caller passes back as `first` to go on.
 * trimVastSheet changes the size and the paths together, since the mapping to the target is
 * derived from that size.
 */
#include "display/vector/scene.h"

#include <QPaintEngine>
#include <cmath>

namespace glancer::display {

namespace {

// The geometric mean of both directions: a stretch of 2 by 8 counts as 4. Mirroring makes no
// difference.
double scaleOf(const QTransform& transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

/// In widths of the pen, whose round caps lengthen each dash by one.
QList<qreal> dashesOf(LineStyle style)
{
    // With the caps, a dash shows 7 widths and a dot 1.8, and the gap between them shrinks to 2.
    constexpr qreal dash = 6, longDash = 11, dot = 0.8, gap = 3;
    switch (style) {
    case LineStyle::Dash:
        return {dash, gap};
    case LineStyle::Dot:
        return {dot, gap};
    case LineStyle::DashDot:
        return {dash, gap, dot, gap};
    case LineStyle::DashDotDot:
        return {dash, gap, dot, gap, dot, gap};
    case LineStyle::LongDashDot:
        return {longDash, gap, dot, gap};
    // Qt ignores an empty dash pattern, so the pen stays solid.
    default:
        return {};
    }
}

/// Pens and hatches are applied after the stretching, so that a line is equally wide in every direction.
class ScenePainter {
public:
    ScenePainter(QPainter& painter, QSizeF sheet, const QRectF& target)
        : m_painter(painter)
        , m_target(target)
        , m_toTarget(target.width() / sheet.width(), 0, 0, target.height() / sheet.height(), target.x(), target.y())
        , m_onPixels(painter.paintEngine()->type() == QPaintEngine::Raster)
    {
        constexpr double screenDpi = 96, finestLinesPerInch = 200, dotsPerHatch = 8;
        // One device pixel, and below it one inch, in the painter's units. At 1200 dpi without
        // scaling, a hairline is max(1, 1200 / 200) = 6 dots and hatch lines lie 8 * 12.5 = 100
        // apart; at 96 dpi it is 1 dot and 8.
        const double dot = 1 / scaleOf(painter.deviceTransform());
        const double inch = painter.device()->logicalDpiX() * painter.device()->devicePixelRatio() * dot;
        m_hairline = std::max(dot, inch / finestLinesPerInch);
        m_hatchSpacing = dotsPerHatch * std::max(dot, inch / screenDpi);
    }

    void operator()(const Shape& shape)
    {
        const QPainterPath path = m_toTarget.map(shape.path);
        if (shape.fill.style == FillStyle::Solid) {
            // Where two smoothed figures abut, as the bands of a gradient do, one coat lets the background through.
            const int coats = m_onPixels && shape.stroke.style == LineStyle::None ? 2 : 1;
            // A pixel half covered by each of two neighbours keeps a quarter of the background
            // after one coat, and a sixteenth after two. An edge would hide the seam, so shapes
            // that have one get a single coat.
            for (int coat = 0; coat < coats; ++coat)
                m_painter.fillPath(path, shape.fill.color);
        } else if (shape.fill.style != FillStyle::Empty) {
            hatch(path, shape.fill);
        }
        // After the fill, which would otherwise cover the inner half of the edge.
        if (shape.stroke.style != LineStyle::None)
            m_painter.strokePath(path, penFor(shape.stroke));
    }

    void operator()(const Label& label)
    {
        // Label::paint replaces the painter's transform and does not put it back.
        m_painter.save();
        m_painter.setTransform(m_toTarget, true);
        label.paint(m_painter);
        m_painter.restore();
    }

    void operator()(const Bitmap& bitmap)
    {
        m_painter.save();
        m_painter.setTransform(bitmap.placement * m_toTarget, true);
        // Whole pixels at the sides, or the strips of a banded picture would show their seams.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        // The reduced copy is made in a colour of Qt's, for which memory may be short; the picture itself then serves.
        const QImage shown = m_onPixels ? reduced(bitmap.image) : QImage();
        m_painter.drawImage(QRectF(0, 0, 1, 1), shown.isNull() ? bitmap.image : shown);
        m_painter.restore();
    }

private:
    QPen penFor(const Stroke& stroke) const
    {
        // A width of zero ends up as a hairline, as does any line that would be finer.
        const double width = std::max(stroke.width * scaleOf(m_toTarget), m_hairline);
        QPen pen(stroke.color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setDashPattern(dashesOf(stroke.style));
        return pen;
    }

    /// The painter's own smoothing looks at four pixels only, which loses fine lines in a much reduced image.
    QImage reduced(const QImage& image) const
    {
        // Already includes the bitmap's placement, so the mapped sides of the unit square give the
        // size in device pixels. A side of 412.3 pixels asks for 413, but never for more than the
        // image has.
        const QTransform& toDevice = m_painter.deviceTransform();
        const auto pixels = [&](QPointF side, int most) {
            return int(std::clamp<double>(std::ceil(toDevice.map(QLineF({}, side)).length()), 1, most));
        };
        return image.scaled(pixels({1, 0}, image.width()), pixels({0, 1}, image.height()), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    }

    void hatch(const QPainterPath& path, const Fill& fill)
    {
        using enum FillStyle;
        // A crossed style matches two rows and is drawn in two passes.
        constexpr struct {
            FillStyle single, crossed;
            double degrees;
        } directions[] = {
            {Horizontal, Cross, 0}, {Vertical, Cross, 90}, {Rising, DiagonalCross, -45}, {Falling, DiagonalCross, 45}};

        const QRectF area = path.controlPointRect() & m_target;
        // Must be above zero, or the loop below would not advance.
        const double spacing = m_hatchSpacing * fill.hatchSpacing;
        m_painter.save();
        m_painter.setClipPath(path, Qt::IntersectClip);
        m_painter.setPen(QPen(fill.color, m_hairline));
        for (const auto& [single, crossed, degrees] : directions) {
            if (fill.style != single && fill.style != crossed)
                continue;
            const QTransform turn = QTransform().rotate(degrees);
            // The area is turned back to where the lines are horizontal; its bounding box there
            // covers every corner.
            const QRectF turned = turn.inverted().mapRect(area);
            // Lines start at multiples of the spacing, not at the figure's top, so hatches of
            // adjoining figures meet. With a top of 37 and a spacing of 8 the first is at 32, plus
            // half a pen to fill whole pixels.
            for (double y = std::floor(turned.top() / spacing) * spacing + m_hairline / 2; y < turned.bottom();
                 y += spacing)
                m_painter.drawLine(turn.map(QLineF(turned.left(), y, turned.right(), y)));
        }
        m_painter.restore();
    }

    QPainter& m_painter;
    QRectF m_target;
    QTransform m_toTarget;
    bool m_onPixels;
    // In the painter's units before any item's own transform.
    double m_hairline, m_hatchSpacing;
};

} // namespace

void trimVastSheet(Scene& scene)
{
    constexpr double largestShare = 0.25, margin = 0.03;
    QRectF used;
    for (const auto& item : scene.items) {
        const auto* shape = std::get_if<Shape>(&item);
        // A single label or bitmap leaves the sheet as it is.
        if (!shape)
            return;
        const double rim = shape->stroke.width / 2;
        used |= shape->path.controlPointRect().adjusted(-rim, -rim, rim, rim);
    }
    // Both sides must be small. On a sheet of 1000 by 800, shapes of 200 by 150 qualify, and with
    // a rim of 6 the sheet becomes 212 by 162.
    if (used.isEmpty() || used.width() > largestShare * scene.size.width()
        || used.height() > largestShare * scene.size.height())
        return;
    const double rim = margin * std::max(used.width(), used.height());
    used.adjust(-rim, -rim, rim, rim);
    scene.size = used.size();
    // The first loop has made sure that every item is a Shape, so std::get cannot throw.
    for (auto& item : scene.items)
        std::get<Shape>(item).path.translate(-used.topLeft());
}

size_t paintScene(QPainter& painter, const Scene& scene, const QRectF& target, size_t first, QDeadlineTimer deadline)
{
    // Reports everything as painted, so that a caller who continues until the last item comes to
    // an end.
    if (target.isEmpty() || !painter.isActive() || !painter.deviceTransform().isInvertible())
        return scene.items.size();
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    ScenePainter paintItem(painter, scene.size, target);
    size_t next = first;
    // The first item is painted even after the deadline, so each call makes progress: from item 10
    // with no time left, it returns 11.
    while (next < scene.items.size() && (next == first || !deadline.hasExpired()))
        std::visit(paintItem, scene.items[next++]);
    painter.restore();
    return next;
}

} // namespace glancer::display
