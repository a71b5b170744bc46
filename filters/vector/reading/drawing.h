#pragma once

#include "filterkit/attributes.h"
#include "filterkit/geometry.h"
#include "filters/vector/lettering.h"

#include <array>
#include <deque>

namespace glancer {

/// A group of attributes, which knows whether the writer has been told of it.
template <typename Attributes>
class Tracked {
public:
    Attributes& operator*() { return m_current; }
    Attributes* operator->() { return &m_current; }

    /// Whether a report is due, which then counts as made.
    bool takeChange() { return std::exchange(m_reported, m_current) != m_current; }

private:
    Attributes m_current{};
    std::optional<Attributes> m_reported;
};

/// TextAttributes as a value.
struct TextStyle {
    Color color;
    int16_t height, width;
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    int16_t angle; ///< tenths of a degree, of any sign and size
    FaceRecord face = plainFace(StandardFont::Times);
    bool operator==(const TextStyle&) const = default;
};

/// What a reader has drawn and not yet handed out. Ahead of each primitive it puts the colours and the attributes that
/// have changed.
class Drawing {
public:
    using Palette = std::array<Rgb, colorTableSize>;
    /// Without one an arc is open.
    using Closure = std::optional<ArcClosure>;

    Tracked<LineAttributes> line;
    Tracked<FillAttributes> fill;
    Tracked<TextStyle> text;
    Tracked<MarkerAttributes> marker;

    /// A pen draws the lines and the edges.
    void setPen(LineStyle style, int16_t width, Color color);

    /// A ramp of greys until colours are set.
    const Palette& palette() const { return m_palette; }
    /// False, and no change, when the colours would reach beyond the palette.
    bool setColors(size_t firstIndex, std::span<const Rgb> colors);

    void drawPolyline(std::span<const Point> points, bool disjoint = false);
    void drawPolygon(std::span<const Point> points);
    void drawMarkers(std::span<const Point> points);
    void drawRectangle(Point corner, Point opposite);
    void drawCircle(CircleBody circle);
    void drawEllipse(const EllipseBody& ellipse);
    void drawArc(const CircleArcBody& arc, Closure closure);
    void drawArc(const EllipseArcBody& arc, Closure closure);
    void drawText(Point position, std::string_view string, bool final = true);
    void appendText(std::string_view string, bool final);

    /// Each primitive does this for itself.
    void reportLine();
    void reportFill();

    /// For the objects that have no attributes.
    void add(ObjectPtr object) { m_queue.push_back(std::move(object)); }
    void end() { add(makeObject(OT_END)); }

    bool empty() const { return m_queue.empty(); }
    ObjectPtr take();

private:
    struct ColorRange {
        size_t first, count;
    };

    GraphicObject& add(ObjectType type) { return *m_queue.emplace_back(makeObject(type)); }
    void reportColors();
    void reportText();

    std::deque<ObjectPtr> m_queue;
    Palette m_palette = greyTable;
    std::optional<ColorRange> m_changedColors;
};

/// One list for a polygon with holes: each ring is closed, and the way to the next leads through the very first point,
/// so that the joins enclose nothing.
Points joinRings(std::span<const Points> rings);

constexpr int16_t clampedLength(double length)
{
    return int16_t(std::clamp<double>(length, INT16_MIN, INT16_MAX));
}

/// Where a format gives only one of a character's sides.
constexpr int16_t usualCharacterWidth(int height)
{
    return clampedLength(height * 6 / 10.0);
}

constexpr int16_t usualCharacterHeight(int width)
{
    return clampedLength(width * 10 / 6.0);
}

} // namespace glancer
