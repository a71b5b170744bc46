/*
 * Reads SDW drawings by walking their records, from the end of the header until an end record, the
 * counted area or the data runs out. readRecord works out where the next record starts before it
 * reads the present one; readFigure then picks the layout, pointsIn fetches the points turned
 * upright, and readLine, readCurve, readArea or readText takes the attributes and draws. Bitmaps
 * are read from the whole input instead of from a record cut to its length, and may move the next
 * record further on.
 */
#include "codec/marks.h"
#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/sdw/arrowheads.h"

namespace glancer::sdw {
namespace {

enum class Record : uint8_t {
    End = 0,
    Line = 2,
    SquareLine = 3,
    Polyline = 4,
    Polygon = 5,
    Rectangle = 6,
    Square = 7,
    RoundedRectangle = 8,
    RoundedSquare = 9,
    Ellipse = 10,
    Circle = 11,
    Curve = 12,
    Text = 13,
    Group = 14,
    Bitmap = 18,
};

/// Where a figure's record has its pen or fill, and its points. Offsets count from the start of a record.
struct Layout {
    int attributes, points;
    int pointCount = 0; ///< 0: as many as the record holds
};

constexpr Layout lineLayout{24, 16, 2};
// With no count the points run to the end of the record: 45 bytes with points from 25 hold five.
constexpr Layout polylineLayout{16, 25};
constexpr Layout polygonLayout{16, 42};
constexpr Layout rectangleLayout{24, 48, 4};
// Sixteen points are four corners of four controls, flattened one by one in joinedCorners; the
// thirteen of an ellipse are flattened in a single call.
constexpr Layout roundedLayout{24, 52, 16};
constexpr Layout ellipseLayout{24, 48, 13};
constexpr Layout curveLayout{32, 39, 4};
constexpr Layout textLayout{24, 16, 1};

// SDW drawings: records that each carry their own attributes, in twips, with y running downward.
class SdwReader final : public VectorReader {
    static constexpr int headerBytes = 22;

    PictureHeader readHeader(ByteReader& in) override
    {
        constexpr double twipsPerInch = 1440;
        require(in.skipIf(marks::bytesOf<marks::amiProDraw>), "not an SDW drawing");
        in.skip(12);
        const Point size = readPoint(in);
        // Needed by upright, so the header has to be read before any figure.
        m_height = size.y;
        // The stored count includes the header: 222 leaves 200 bytes of records.
        m_areaBytes = in.u16() - headerBytes;
        return vectorHeader(ReaderTag::Sdw, FilterFormatId::Sdw, ColorModel::Rgb, {0, 0, size.x, size.y}, twipsPerInch,
                            twipsPerInch);
    }

    void rewind(ByteReader&) override
    {
        // Both counters go back together, as readRecord changes them in step.
        m_nextRecord = headerBytes;
        m_areaLeft = m_areaBytes;
    }

    void readRecord(ByteReader& in) override
    {
        // The header's count of the record area takes groups and texts at fixed sizes.
        constexpr int shortestRecord = 16, groupBytes = 40, countedTextBytes = 73;
        // Either limit ends the drawing, so a count that is too large does not lead past the data.
        if (m_areaLeft <= 0 || in.size() - m_nextRecord < shortestRecord)
            return drawing().end();
        in.seek(m_nextRecord);
        ByteReader header(in.peek(4));
        const auto type = Record(header.u8());
        if (type == Record::End)
            return drawing().end();
        header.skip(1);
        // A group moves on by its fixed 40 bytes whatever length it states, so that what follows
        // is read as ordinary records.
        const int length = type == Record::Group ? groupBytes : header.u16();
        // Guarantees that the next record lies further on; a length of 0 would read the same
        // record for ever.
        require(length >= header.size(), "a record is shorter than its header");
        // Set before the record is read, because readBitmap may raise it.
        m_nextRecord += length;
        // A text of 90 bytes moves the position by 90 but takes only 73 from the area.
        m_areaLeft -= type == Record::Text ? countedTextBytes : length;

        if (type == Record::Bitmap)
            return readBitmap(in);
        // Other types, the group among them, are passed over.
        if (type >= Record::Line && type <= Record::Text) {
            ByteReader record = in.record(length);
            readFigure(type, record);
        }
    }

    void readFigure(Record type, ByteReader& in)
    {
        switch (type) {
        case Record::Line:
        case Record::SquareLine:
            // pointsIn is evaluated as an argument, so it has placed `in` at the attributes before
            // readLine takes its first byte. The cases below rely on the same order.
            return readLine(in, pointsIn(in, lineLayout));
        case Record::Polyline:
            return readLine(in, pointsIn(in, polylineLayout));
        case Record::Polygon:
            return readArea(in, pointsIn(in, polygonLayout));
        case Record::Rectangle:
        case Record::Square:
            return readArea(in, pointsIn(in, rectangleLayout));
        case Record::RoundedRectangle:
        case Record::RoundedSquare:
            return readArea(in, joinedCorners(pointsIn(in, roundedLayout)));
        case Record::Ellipse:
        case Record::Circle:
            return readArea(in, flattenCurve(pointsIn(in, ellipseLayout)));
        case Record::Curve:
            return readCurve(in);
        default:
            return readText(in);
        }
    }

    /// Leaves the reader at the figure's attributes.
    Points pointsIn(ByteReader& in, const Layout& layout) const
    {
        in.seek(layout.points);
        Points points = readPoints(in, layout.pointCount ? layout.pointCount : in.remaining() / 4);
        for (Point& point : points)
            point = upright(point);
        // Needed in this order, since the attributes may lie before or behind the points.
        in.seek(layout.attributes);
        return points;
    }

    // In a drawing 1000 high, a y of 300 becomes 700.
    Point upright(Point point) const { return clampedPoint(point.x, m_height - point.y); }

    static Points joinedCorners(std::span<const Point> controls)
    {
        Points outline;
        // The number of controls must be a multiple of four, as the sixteen of roundedLayout are.
        for (; !controls.empty(); controls = controls.subspan(4))
            std::ranges::copy(flattenCurve(controls.first(4)), std::back_inserter(outline));
        return outline;
    }

    static LineStyle lineStyleOf(uint8_t code, LineStyle fallback)
    {
        using enum LineStyle;
        return lookUp({Solid, Dash, Dot, DashDot, DashDotDot}, code, fallback);
    }

    void readLine(ByteReader& in, const Points& points)
    {
        // The bytes are width, arrows, style and colour; the braces below evaluate from left to
        // right, which keeps style ahead of colour.
        const uint8_t width = in.u8();
        const uint8_t arrows = in.u8();
        *drawing().line = {lineStyleOf(in.u8(), LineStyle::None), width, readRgb(in)};
        drawLine(points, arrows);
    }

    void readCurve(ByteReader& in)
    {
        const Points points = flattenCurve(pointsIn(in, curveLayout));
        // Flattening may leave fewer points than there were controls.
        require(points.size() >= 2, "a curve has no length");
        const uint8_t width = in.u8();
        *drawing().line = {lineStyleOf(in.u8(), LineStyle::None), width, readRgb(in)};
        // Unlike in a line's record, the arrows come last, one byte behind the colour.
        in.skip(1);
        drawLine(points, in.u8());
    }

    void drawLine(const Points& points, uint8_t arrows)
    {
        // The arrowheads look at two points from each end. A shorter line draws nothing but still
        // reports its pen.
        if (points.size() < 2)
            return drawing().reportLine();
        // The line goes first: this reports the pen, and the heads then lie on top.
        drawing().drawPolyline(points);
        drawArrowheads(drawing(), points, arrows);
    }

    void readArea(ByteReader& in, const Points& points)
    {
        using enum FillStyle;
        constexpr FillStyle styles[] = {Empty,    Solid,  Solid,   Solid, Solid,         Solid, Horizontal,
                                        Vertical, Rising, Falling, Cross, DiagonalCross, Solid};
        constexpr int noEdge = 5, darkestGrey = 4, greyStep = 51;

        FillAttributes& fill = *drawing().fill;
        fill.edgeWidth = in.u8();
        const uint8_t edge = in.u8();
        // Code 5 lies beyond the table and falls back to Solid, but such an edge is made
        // invisible.
        fill.edgeStyle = lineStyleOf(edge, LineStyle::Solid);
        fill.edgeVisible = edge != noEdge;
        fill.edgeColor = readRgb(in);
        in.skip(1);
        fill.color = readRgb(in);
        in.skip(5);
        const int style = in.u8();
        fill.style = lookUp(styles, style, Empty);
        // Styles 1 to 4 are greys that replace the stored colour: 1 gives 204 and 4 gives 51.
        // Style 5 is solid too, but keeps its colour.
        if (style >= 1 && style <= darkestGrey)
            fill.color.red = fill.color.green = fill.color.blue = uint8_t(255 - greyStep * style);

        // Fewer than three points enclose nothing, so only the attributes are reported.
        if (points.size() < 3)
            drawing().reportFill();
        else
            drawing().drawPolygon(points);
    }

    void readText(ByteReader& in)
    {
        // AnyUnderline covers three bits, any of which underlines the text.
        enum : uint8_t { Bold = 0x01, Italic = 0x02, AnyUnderline = 0x4C, StrikeOut = 0x80 };
        constexpr int stylesOffset = 63, angleOffset = 67, stringOffset = 71;
        const Point position = pointsIn(in, textLayout)[0];
        // The whole style is assigned anew, so that nothing of an earlier text's face carries
        // over.
        TextStyle& text =
            *drawing().text = {.horizontal = HorizontalAlignment::Left, .vertical = VerticalAlignment::Top, .face = {}};
        setFaceName(text.face, asText(in.take(sizeof text.face.name)));
        setPitchAndFamily(text.face, in.u8());
        // The sign is dropped, and the 32768 that comes of -32768 is clamped to 32767.
        text.height = clampedLength(std::abs(in.i16()));
        // Six tenths of the height, rounded to the nearest: 243 gives 146.
        text.width = int16_t((text.height * 6 + 5) / 10);
        text.color = readRgb(in);

        in.seek(stylesOffset);
        const auto has = [flags = in.u8()](uint8_t mask) { return (flags & mask) != 0; };
        text.face.bold = has(Bold);
        text.face.italic = has(Italic);
        text.face.underline = has(AnyUnderline);
        text.face.strikeOut = has(StrikeOut);
        in.seek(angleOffset);
        // The sign is reversed, and the clamp catches the one value whose negation does not fit.
        text.angle = clampedLength(-in.i16());
        in.seek(stringOffset);
        drawing().drawText(position, asText(in.takeSome()));
    }

    /// The rows of a large bitmap go on beyond what the record's length can count.
    void readBitmap(ByteReader& in)
    {
        in.skip(4);
        const Point corner = upright(readPoint(in));
        const Point opposite = upright(readPoint(in));
        in.skip(8);
        const DibHeader header = readDibHeader(in);
        drawDib(in, header, corner, opposite);
        // drawDib has read the palette but no rows, so the position is where they start. Their
        // full size then gives the next record if it lies beyond the counted length. For other
        // compressions the stored length stands.
        if (header.compression == DibCompression::None || header.compression == DibCompression::BitFields)
            m_nextRecord = std::max(m_nextRecord, in.position() + header.storedRowBytes() * header.height);
    }

    int m_height = 0;
    int m_areaBytes = 0;
    int m_areaLeft = 0;
    int64_t m_nextRecord = 0;
};

} // namespace
} // namespace glancer::sdw

GLANCER_READER_ENTRIES(glancer::sdw::SdwReader, SDW)
