#pragma once

#include "codec/cgm_writer.h"
#include "engines/vector/sgif/primitive.h"

#include <functional>
#include <optional>

namespace glancer::sgif {

constexpr int usualTextHeight = 240;
constexpr int interchangeColorIndexBits = 8;

struct Pen {
    LineStyle type = LineStyle::Solid;
    int width = 1;
    Rgb color{};
};

struct Brush {
    InteriorStyle style = InteriorStyle::Hollow;
    int hatch = 1;
    Rgb color{};
};

/// Writes a metafile of one picture, between begin() and end(). A value outside its range throws.
class Writer {
public:
    /// `progress` is called before each element. An interchange file's colour indexes have 8 bits; a plain CGM for
    /// other programs gives them `cgm::sharedColorIndexBits`.
    explicit Writer(ByteWriter& out, std::function<void()> progress = {},
                    int colorIndexBits = interchangeColorIndexBits);

    /// Units of no length unless a length is given.
    void begin(std::string_view metafileName, Bounds extent, Rgb background = white,
               std::optional<double> millimetresPerUnit = {});
    bool hasBegun() const { return !m_colors.empty(); }
    void end();

    void colorTable(std::span<const Rgb> colors);
    /// From here on a colour's index is its grey, and a record after it tells the colour itself.
    void greyColorTable();

    /// An attribute of one number: a type, a size or a colour index.
    void set(Element attribute, int value);
    template <typename Enum>
    requires std::is_enum_v<Enum>
    void set(Element attribute, Enum value) { set(attribute, int(value)); }
    void set(Element attribute, double value);
    void set(Element attribute, Rgb color);
    void set(Element attribute, const Orientation& orientation);
    void set(Element attribute, const Alignment& alignment);

    void lineAttributes(const Pen& pen);
    void areaAttributes(const Pen& edge, bool edgeVisible, const Brush& brush);
    /// For text whose lines run at `angle`, in tenths of a degree counter-clockwise. A height of 0 is the usual one.
    void textAttributes(Rgb color, int height, const Alignment& alignment, int angle = 0);
    /// The face of the texts that follow, in the private record that the kit's CGM reader takes: the interchange format
    /// itself names no fonts. Written when it changes.
    void setFace(const FaceRecord& face);

    /// A polyline or polygon with too few points is left out.
    void draw(const Primitive& primitive);
    void polyline(Points points) { draw({Element::Polyline, std::move(points)}); }
    void polygon(Points points) { draw({Element::Polygon, std::move(points)}); }
    void rectangle(Point corner, Point opposite) { draw({Element::Rectangle, {corner, opposite}}); }
    void text(Point position, std::string_view string);
    /// Equal radii make these two circular.
    void ellipse(Point centre, int xRadius, int yRadius);
    void arc(Point centre, int xRadius, int yRadius, Point start, Point end, std::optional<ArcClosure> closure);

private:
    void write(Element element, const cgm::Parameters& parameters = {});
    void writeDescriptor();
    void writeTrailer();
    size_t listColor(Rgb color);

    ByteWriter& m_out;
    std::function<void()> m_progress;
    int m_colorIndexBits;
    bool m_recordsColors = false;
    std::vector<Rgb> m_colors;
    std::optional<FaceRecord> m_face;
};

} // namespace glancer::sgif
