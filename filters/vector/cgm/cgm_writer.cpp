/*
 * Turns drawing calls into the elements of a binary CGM that holds one picture. beginPicture
 * writes both descriptors and opens the picture body, the draw calls add elements to it, and
 * endPicture closes picture and metafile, so the calls must come in that order. Attributes and
 * colours go through m_attributes, which beginPicture creates, so no set call may come before it.
 * Shapes are packed into Parameters and reach the output through add, while pixels are first cut
 * into bands of rows, each a cell array of its own.
 */
#include "filters/vector/cgm/attribute_writer.h"
#include "filters/vector/vector_writer.h"

#include <fmt/format.h>

namespace glancer::cgm {
namespace {

/// Few enough for a reader with a small buffer.
int rowsPerBand(int height, int64_t rowBytes)
{
    // A single row longer than this still makes a band, since the loop stops at one row.
    constexpr int mostBandBytes = 10240;
    int rows = height;
    // Halving rounds up, so the count never falls to 0. With 480 rows of 640 bytes it goes 240,
    // 120, 60, 30, 15, and 15 rows take 9600 bytes. The product is 64 bits wide because rowBytes
    // is.
    while (rows > 1 && rows * rowBytes > mostBandBytes)
        rows = (rows + 1) / 2;
    return rows;
}

/// The precisions of the file, in bits.
constexpr int integerBits = 16, colorBits = 8;

// A binary CGM of one picture, with integer coordinates and indexed colours.
class CgmWriter final : public VectorWriter {
    TargetFormat targetFormat() const override
    {
        return {WriterTag::Cgm, FilterFormatId::Cgm, PictureClass::Vector, ColorModel::Indexed};
    }

    void beginPicture() override
    {
        // Must be known before the metafile descriptor is written, which records it for the reader
        // of the arcs. Without picture information the arcs hold end points, not vectors.
        m_arcVectors = context->pictureInfo ? context->pictureInfo->cgmOption : 0;
        m_attributes.emplace(out(), *context);
        writeMetafileDescriptor();
        writePictureDescriptor();
        add(Element::BeginPictureBody);
        // A control element, so it belongs in the body. The extent in the picture descriptor was
        // written before it and relies on 16 bits being the default of the format.
        add(Element::VdcIntegerPrecision, {integerBits});
        // Clipping to the extent is on by default in CGM, and would cut off whatever reaches
        // beyond the bounds.
        add(Element::ClipIndicator, {false});
        m_attributes->begin();
    }

    void endPicture() override
    {
        add(Element::EndPicture);
        add(Element::EndMetafile);
    }

    void setLine(const LineAttributes& line) override { m_attributes->set(line); }
    void setFill(const FillAttributes& fill) override { m_attributes->set(fill); }
    void setText(const TextAttributes& text) override { m_attributes->set(text); }
    void setMarker(const MarkerAttributes& marker) override { m_attributes->set(marker); }
    void setColors(int first, std::span<const Rgb> colors) override { m_attributes->colors().adopt(first, colors); }

    // Fewer points than these two ask for would make the file invalid.
    void drawPolyline(std::span<const Point> points, int disjoint) override
    {
        if (points.size() >= 2)
            add(disjoint ? Element::DisjointPolyline : Element::Polyline, Parameters().points(points));
    }

    void drawPolygon(std::span<const Point> points) override
    {
        if (points.size() >= 3)
            add(Element::Polygon, Parameters().points(points));
    }

    void drawRectangle(const RectangleBody& rectangle) override
    {
        add(Element::Rectangle, Parameters().points({rectangle.corner, rectangle.opposite}));
    }

    void drawCircle(const CircleBody& circle) override
    {
        add(Element::Circle, {circle.centre.x, circle.centre.y, circle.radius});
    }

    void drawEllipse(const EllipseBody& ellipse) override
    {
        // The two points after the centre are ends of conjugate diameters, so a rotated ellipse
        // needs no angle.
        add(Element::Ellipse, Parameters().points({ellipse.centre, ellipse.first, ellipse.second}));
    }

    void drawCircleArc(const CircleArcBody& arc, Closure closure) override
    {
        using enum Element;
        // The other form gives three points on the arc itself, which are never turned into
        // vectors.
        if (arc.form != ArcForm::Centred) {
            writeArc(CircularArc3Point, CircularArc3PointClose, Parameters().points(arc.points), closure);
            return;
        }
        // The element wants centre, start, end and then the radius, because start and end give
        // only directions from the centre and need not lie on the circle.
        const auto& [centre, start, end] = arc.points;
        writeArc(CircularArcCentre, CircularArcCentreClose,
                 Parameters().points({centre, arcEnd(centre, start), arcEnd(centre, end)}).words({arc.radius}),
                 closure);
    }

    void drawEllipseArc(const EllipseArcBody& arc, Closure closure) override
    {
        const auto [centre, first, second] = arc.ellipse;
        writeArc(Element::EllipticalArc, Element::EllipticalArcClose,
                 Parameters().points({centre, first, second, arcEnd(centre, arc.start), arcEnd(centre, arc.end)}),
                 closure);
    }

    void drawText(Point position, std::string_view text, bool final) override
    {
        // The flag is 1 when the string is complete and 0 when appendText will continue it. It
        // stands between the position and the string.
        add(Element::Text, Parameters().words({position.x, position.y, final}).text(text));
    }

    void appendText(std::string_view text, bool final) override
    {
        add(Element::AppendText, Parameters().words({final}).text(text));
    }

    void drawMarkers(std::span<const Point> points, bool joined) override
    {
        add(Element::Polymarker, Parameters().points(points));
        // Joined markers get a line through the same points, drawn with the line attributes. A
        // single point gets no line, as drawPolyline drops it.
        if (joined)
            drawPolyline(points, false);
    }

    void drawImage(const RasterBody& placement, Image& image) override
    {
        if (image.bitsPerPixel() == 24) {
            // Pixels of 24 bits hold colours, not indices, so the file leaves indexed mode for the
            // length of the image.
            add(Element::ColorSelectionMode, {int(ColorSelection::Direct)});
            writeBands(placement, image);
            add(Element::ColorSelectionMode, {int(ColorSelection::Indexed)});
            // A change of mode can cost a reader its current colours: PictureAttributes sets them
            // all to black when direct mode begins. They are therefore stated again, after the
            // return to indexed mode.
            m_attributes->repeatColors();
        } else {
            // Pixels of other depths are written as indices, which mean nothing without a table.
            require(!image.palette().empty(), "the image has no colour table");
            m_attributes->colors().lendTo(image.palette(), [&] { writeBands(placement, image); });
        }
    }

    void writeMetafileDescriptor()
    {
        constexpr int drawingPlusControlSet[] = {-1, 1};
        constexpr int basic8BitCoding = 1;

        const bool isRaster = context->sourceClass == PictureClass::Raster;
        std::string description(creatorName);
        // The size is noted only for a raster source whose bounds start at the origin, where x1
        // and y1 are themselves the width and height: bounds of 0, 0, 640, 480 give "[image size:
        // 640 by 480]".
        if (const auto [x0, y0, x1, y1] = context->bounds; isRaster && x0 == 0 && y0 == 0)
            description += fmt::format(" [image size: {} by {}]", x1, y1);

        add(Element::BeginMetafile, Parameters().name(context->targetPath ? context->targetPath : ""));
        add(Element::MetafileVersion, {1});
        add(Element::MetafileDescription, Parameters().name(description));
        // The leading 1 counts the entries of the list, and the pair after it is the one entry, a
        // shorthand for a whole set of elements.
        add(Element::MetafileElementList, {1, drawingPlusControlSet[0], drawingPlusControlSet[1]});
        add(Element::VdcType, {int(VdcType::Integer)});
        if (!isRaster)
            add(Element::FontList, AttributeWriter::fontList());
        add(Element::CharacterCodingAnnouncer, {basic8BitCoding});
        add(Element::IntegerPrecision, {integerBits});
        // Real numbers have a 16-bit whole part and a 16-bit fraction, the one form in which
        // PictureAttributes reads a character expansion factor.
        add(Element::RealPrecision, {int(RealForm::Fixed), integerBits, integerBits});
        add(Element::IndexPrecision, {integerBits});
        for (const auto& [element, parameters] : colorDescriptor(sharedColorIndexBits))
            add(element, parameters);
        // Stands ahead of the picture, so that a reader knows how to take the ends of an arc
        // before it meets one.
        add(Element::ApplicationData, privateRecord(PrivateRecord::ArcVectors, Parameters().words({m_arcVectors})));
    }

    void writePictureDescriptor()
    {
        const auto [x0, y0, x1, y1] = context->bounds;
        add(Element::BeginPicture, Parameters().name(context->sourcePath ? context->sourcePath : ""));
        // Abstract units have no length, so the factor is 0, but the element must still hold one.
        add(Element::ScalingMode, Parameters().words({int(ScalingMode::Abstract)}).real(0));
        // Sizes are in coordinate units. Under the scaled mode, the default, the same numbers
        // would be read as factors.
        for (const Element mode : {Element::LineWidthMode, Element::MarkerSizeMode, Element::EdgeWidthMode})
            add(mode, {int(SizeMode::Absolute)});
        add(Element::VdcExtent, {x0, y0, x1, y1});
        add(Element::BackgroundColor, Parameters().colors(std::span(&white, 1)));
    }

    /// A cell array for each band of rows, after the private record that tells our reader how they belong together.
    void writeBands(const RasterBody& placement, const Image& image)
    {
        const auto [x0, y0, x1, y1] = placement.bounds;
        const Point origin = placement.origin;
        const int width = image.width(), height = image.height();
        // The last six numbers are corners of the whole image, in the order that each band below
        // uses for its own.
        add(Element::ApplicationData,
            privateRecord(PrivateRecord::ImagePlacement,
                          Parameters().words({width, height, origin.x, origin.y, x1, y0, x1, y1})));

        const int64_t rowBytes = packedRowBytes(width, image.bitsPerPixel());
        const int bandRows = rowsPerBand(height, rowBytes);
        // The division rounds down. For 100 rows in bands of 13 and a box 1000 high, a band is 130
        // high.
        const int bandHeight = (y1 - y0) * bandRows / height;
        for (int first = 0, drop = 0; first < height; first += bandRows, drop += bandHeight) {
            // The last band may be shorter: with 100 rows in bands of 13, the eighth starts at row
            // 91 and has 9.
            const int rows = std::min(bandRows, height - first);
            Parameters band;
            // The corners are the start of the first row, the opposite corner and the end of the
            // first row. A short last band reaches down to y0 instead of taking a full band's
            // height, so it ends at the edge of the box.
            band.points({clampedPoint(origin.x, origin.y - drop),
                         clampedPoint(x1, rows < bandRows ? y0 : y1 - drop - bandHeight), clampedPoint(x1, y1 - drop)});
            // The precision is that of one colour component in direct mode, hence 8 for pixels of
            // 24 bits, and that of an index otherwise.
            band.words({width, rows, std::min(image.bitsPerPixel(), colorBits), int(CellRepresentation::Packed)});
            for (int y = first; y < first + rows; ++y) {
                reportProgress();
                // Takes the packed bytes alone, without what the image may keep behind them in its
                // row.
                band.bytes(image.row(y).first(rowBytes));
                // Each row of a cell array starts on a 16-bit boundary, so an odd row is filled up
                // with a zero byte.
                if (rowBytes % 2 != 0)
                    band.byte(0);
            }
            add(Element::CellArray, band);
        }
    }

    Point arcEnd(Point centre, Point end) const
    {
        // With centre (100, 100) and end (150, 100), the vector is (50, 0). A difference of two
        // 16-bit coordinates can need more than 16 bits, hence the clamping.
        return m_arcVectors ? clampedPoint(end.x - centre.x, end.y - centre.y) : end;
    }

    void writeArc(Element open, Element closed, Parameters parameters, Closure closure)
    {
        // The closed elements take the kind of closure, as the last parameter after those of the
        // open ones.
        if (closure)
            parameters.words({int(*closure)});
        add(closure ? closed : open, parameters);
    }

    void add(Element element, const Parameters& parameters = {}) { writeElement(out(), element, parameters); }
    void add(Element element, std::initializer_list<int> words) { add(element, Parameters().words(words)); }

    std::optional<AttributeWriter> m_attributes;
    int m_arcVectors = 0;
};

} // namespace
} // namespace glancer::cgm

GLANCER_WRITER_ENTRIES(glancer::cgm::CgmWriter, CGM)
