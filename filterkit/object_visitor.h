#pragma once

#include "filterkit/objects.h"

#include <optional>

namespace glancer {

/// Nothing for an open arc.
using Closure = std::optional<ArcClosure>;

/// Takes graphic objects apart, for those who draw them.
class ObjectVisitor {
public:
    virtual ~ObjectVisitor() = default;

    /// False for the objects that end a page. Types that no reader makes are passed over.
    bool visit(GraphicObject& object);

protected:
    virtual void drawPolyline(std::span<const Point> points, int disjoint) = 0;
    virtual void drawPolygon(std::span<const Point> points) = 0;
    virtual void drawRectangle(const RectangleBody& rectangle) = 0;
    virtual void drawCircle(const CircleBody& circle) = 0;
    virtual void drawEllipse(const EllipseBody& ellipse) = 0;
    virtual void drawCircleArc(const CircleArcBody& arc, Closure closure) = 0;
    virtual void drawEllipseArc(const EllipseArcBody& arc, Closure closure) = 0;
    virtual void drawText(Point position, std::string_view text, bool final) = 0;
    virtual void appendText(std::string_view /*text*/, bool /*final*/) {}
    /// `joined` is never set for fewer than two points.
    virtual void drawMarkers(std::span<const Point> points, bool joined) = 0;
    virtual void drawRaster(RasterBody& raster) = 0;

    virtual void setLine(const LineAttributes& line) = 0;
    virtual void setFill(const FillAttributes& fill) = 0;
    virtual void setText(const TextAttributes& text) = 0;
    virtual void setMarker(const MarkerAttributes& marker) = 0;
    /// The entries are known to lie within a table of 256.
    virtual void setColors(int firstIndex, std::span<const Rgb> colors) = 0;
};

} // namespace glancer
