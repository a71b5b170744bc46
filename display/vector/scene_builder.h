/*
 * Collects visited drawing objects into a Scene that can be painted afterwards. The attribute
 * calls store the current line, fill, marker, text and colours, and the figure calls carry little
 * more than geometry, so the order of visits decides how a figure looks. Whoever runs it visits
 * the objects one after another and then takes the result from scene().
 */
#pragma once

#include "display/vector/scene.h"
#include "filterkit/attributes.h"
#include "filterkit/object_visitor.h"

namespace glancer::display {

/// Makes a scene of the objects that it visits.
class SceneBuilder final : public ObjectVisitor {
public:
    explicit SceneBuilder(const ConversionContext& context);

    // The scene belongs to the builder, so the reference is good only as long as the builder
    // lives.
    Scene& scene() { return m_scene; }

private:
    void drawPolyline(std::span<const Point> points, int disjoint) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawRectangle(const RectangleBody& rectangle) override;
    void drawCircle(const CircleBody& circle) override;
    void drawEllipse(const EllipseBody& ellipse) override;
    void drawCircleArc(const CircleArcBody& arc, Closure closure) override;
    void drawEllipseArc(const EllipseArcBody& arc, Closure closure) override;
    void drawText(Point position, std::string_view text, bool final) override;
    void appendText(std::string_view text, bool final) override;
    void drawMarkers(std::span<const Point> points, bool joined) override;
    void drawRaster(RasterBody& raster) override;

    void setLine(const LineAttributes& line) override { m_line = line; }
    void setFill(const FillAttributes& fill) override { m_fill = fill; }
    void setText(const TextAttributes& text) override;
    void setMarker(const MarkerAttributes& marker) override { m_marker = marker; }
    void setColors(int firstIndex, std::span<const Rgb> colors) override { m_colors.define(firstIndex, colors); }

    // These take paths in the picture's coordinates.
    void addLine(const QPainterPath& path);
    void addFigure(const QPainterPath& path);
    void addArc(const QTransform& ellipse, double start, double end, Closure closure);

    QColor colorOf(Color color) const;
    Stroke strokeOf(LineStyle style, int width, Color color) const;
    Fill currentFill() const;
    // Sheet units for one unit of the picture along each axis. The absolute values matter where
    // the transform mirrors an axis: scales of 2 and -3 give 2 by 3.
    QSizeF unit() const { return {std::abs(m_toSheet.m11()), std::abs(m_toSheet.m22())}; }

    Scene m_scene;
    QTransform m_toSheet;
    FilterFormatId m_source;
    ColorResolver m_colors;
    // These defaults stand until the first attributes of their kind arrive.
    LineAttributes m_line{.style = LineStyle::Solid};
    FillAttributes m_fill{.style = FillStyle::Solid};
    MarkerAttributes m_marker{.kind = MarkerKind::Asterisk};
    TextAttributes m_text{};
    Lettering m_lettering;
    /// The item that appended text goes on.
    std::optional<size_t> m_lastLabel;
};

} // namespace glancer::display
