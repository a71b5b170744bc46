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

// SDW drawings: records that each carry their own attributes, in twips, with y running downward. The offsets below
// count from the start of a record.
class SdwReader final : public VectorReader {
    static constexpr int headerBytes = 22;

    PictureHeader readHeader(ByteReader& in) override
    {
        constexpr double twipsPerInch = 1440;
        require(in.skipIf("SM\2\1"), "not an SDW drawing");
        in.skip(12);
        const Point size = readPoint(in);
        m_height = size.y;
        m_areaBytes = in.u16() - headerBytes;
        return vectorHeader(ReaderTag::Sdw, FilterFormatId::Sdw, ColorModel::Rgb, {0, 0, size.x, size.y}, twipsPerInch,
                            twipsPerInch);
    }

    void rewind(ByteReader&) override
    {
        m_nextRecord = headerBytes;
        m_areaLeft = m_areaBytes;
    }

    void readRecord(ByteReader& in) override
    {
        // The header's count of the record area takes groups and texts at fixed sizes.
        constexpr int shortestRecord = 16, groupBytes = 40, countedTextBytes = 73;
        if (m_areaLeft <= 0 || in.size() - m_nextRecord < shortestRecord)
            return drawing().end();
        in.seek(m_nextRecord);
        ByteReader header(in.peek(4));
        const auto type = Record(header.u8());
        if (type == Record::End)
            return drawing().end();
        header.skip(1);
        const int length = type == Record::Group ? groupBytes : header.u16();
        require(length >= header.size(), "a record is shorter than its header");
        m_nextRecord += length;
        m_areaLeft -= type == Record::Text ? countedTextBytes : length;

        if (type == Record::Bitmap)
            return readBitmap(in);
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
            return readLine(in, 24, pointsAt(in, 16, 2));
        case Record::Polyline:
            return readLine(in, 16, pointsAt(in, 25, (in.size() - 25) / 4));
        case Record::Polygon:
            return readArea(in, 16, pointsAt(in, 42, (in.size() - 42) / 4));
        case Record::Rectangle:
        case Record::Square:
            return readArea(in, 24, pointsAt(in, 48, 4));
        case Record::RoundedRectangle:
        case Record::RoundedSquare:
            return readArea(in, 24, joinedCorners(pointsAt(in, 52, 16)));
        case Record::Ellipse:
        case Record::Circle:
            return readArea(in, 24, flattenCurve(pointsAt(in, 48, 13)));
        case Record::Curve:
            return readCurve(in);
        default:
            return readText(in);
        }
    }

    Points pointsAt(ByteReader& in, int offset, int64_t count) const
    {
        in.seek(offset);
        Points points = readPoints(in, count);
        for (Point& point : points)
            point = upright(point);
        return points;
    }

    Point upright(Point point) const { return clampedPoint(point.x, m_height - point.y); }

    static Points joinedCorners(std::span<const Point> controls)
    {
        Points outline;
        for (; !controls.empty(); controls = controls.subspan(4))
            std::ranges::copy(flattenCurve(controls.first(4)), std::back_inserter(outline));
        return outline;
    }

    static LineStyle lineStyleOf(uint8_t code, LineStyle fallback)
    {
        using enum LineStyle;
        return lookUp({Solid, Dash, Dot, DashDot, DashDotDot}, code, fallback);
    }

    void readLine(ByteReader& in, int penOffset, const Points& points)
    {
        in.seek(penOffset);
        const uint8_t width = in.u8();
        const uint8_t arrows = in.u8();
        *drawing().line = {lineStyleOf(in.u8(), LineStyle::None), width, readRgb(in)};
        drawLine(points, arrows);
    }

    void readCurve(ByteReader& in)
    {
        in.seek(32);
        const uint8_t width = in.u8();
        *drawing().line = {lineStyleOf(in.u8(), LineStyle::None), width, readRgb(in)};
        in.skip(1);
        const uint8_t arrows = in.u8();
        const Points points = flattenCurve(pointsAt(in, 39, 4));
        require(points.size() >= 2, "a curve has no length");
        drawLine(points, arrows);
    }

    void drawLine(const Points& points, uint8_t arrows)
    {
        if (points.size() < 2)
            return drawing().reportLine();
        drawing().drawPolyline(points);
        drawArrowheads(drawing(), points, arrows);
    }

    void readArea(ByteReader& in, int fillOffset, const Points& points)
    {
        using enum FillStyle;
        constexpr FillStyle styles[] = {Empty,    Solid,  Solid,   Solid, Solid,         Solid, Horizontal,
                                        Vertical, Rising, Falling, Cross, DiagonalCross, Solid};
        constexpr int noEdge = 5, darkestGrey = 4;

        FillAttributes& fill = *drawing().fill;
        in.seek(fillOffset);
        fill.edgeWidth = in.u8();
        const uint8_t edge = in.u8();
        fill.edgeStyle = lineStyleOf(edge, LineStyle::Solid);
        fill.edgeVisible = edge != noEdge;
        fill.edgeColor = readRgb(in);
        in.skip(1);
        fill.color = readRgb(in);
        in.skip(5);
        const int style = in.u8();
        fill.style = lookUp(styles, style, Empty);
        if (style >= 1 && style <= darkestGrey)
            fill.color.red = fill.color.green = fill.color.blue = uint8_t(255 - 51 * style);

        if (points.size() < 3)
            drawing().reportFill();
        else
            drawing().drawPolygon(points);
    }

    void readText(ByteReader& in)
    {
        enum : uint8_t { Bold = 0x01, Italic = 0x02, AnyUnderline = 0x4C, StrikeOut = 0x80 };
        const Point position = pointsAt(in, 16, 1)[0];
        TextStyle& text =
            *drawing().text = {.horizontal = HorizontalAlignment::Left, .vertical = VerticalAlignment::Top, .face = {}};
        in.seek(24);
        setFaceName(text.face, asText(in.take(sizeof text.face.name)));
        const uint8_t pitchAndFamily = in.u8();
        text.face.family = familyOf(pitchAndFamily);
        text.face.pitch = pitchOf(pitchAndFamily);
        text.height = clampedLength(std::abs(in.i16()));
        text.width = int16_t((text.height * 6 + 5) / 10);
        text.color = readRgb(in);

        in.seek(63);
        const auto has = [flags = in.u8()](uint8_t mask) { return (flags & mask) != 0; };
        text.face.bold = has(Bold);
        text.face.italic = has(Italic);
        text.face.underline = has(AnyUnderline);
        text.face.strikeOut = has(StrikeOut);
        in.seek(67);
        text.angle = clampedLength(-in.i16());
        in.seek(71);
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

GLANCER_READER_ENTRIES(glancer::sdw::SdwReader, STARTSRCSDW, GETSDWOBJECT, SHUTDOWNSDWSRC)
