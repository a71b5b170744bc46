// Version 3 is a row of records, some of which hold a drawing: a row of smaller ones.

#include "engines/vector/harvard/harvard.h"

#include <cmath>

namespace glancer::harvard {

using engine::Trace;

namespace {

enum RecordOp { FileHeader = 0, PictureHeader = 516, EndOfPicture = 517, DrawingStart = 612, DrawingRest = 614 };

constexpr int longestDrawingRecord = 8192;

enum class Op : uint16_t {
    // The last digit of these figures says how they are filled.
    Ellipse = 0x1020,
    EllipticArc = 0x1030,
    CircularArc = 0x1040,
    Polygon = 0x1060,
    Rectangle = 0x1070,
    SecondRectangle = 0x1870,

    // The ops from here on are matched by their whole value, so their last digit says nothing of
    // filling.
    Polylines = 0x1050,
    LineMarkers = 0x10A0,
    FillMarkers = 0x10A1,
    Text = 0x10B0,
    LineColor = 0x1100,
    SecondFillColor = 0x110B,
    ThirdFillColor = 0x110C,
    FillColor = 0x1110,
    LineWidth = 0x1120,
    LineType = 0x112B,
    HideEdges = 0x112D,
    Pattern = 0x112E,
    End = 0x1FFF,
};

/// An index, then red, green and blue, which hold unless all three are zero.
Rgb readColor(ByteReader& in)
{
    constexpr int noIndex = 255;
    const int index = in.u8();
    const Rgb color{in.u8(), in.u8(), in.u8()};
    // An index of 255 with three zeros is true black; an index of 3 with three zeros is colour 3
    // of the palette.
    return color == black && index != noIndex ? paletteColor(index) : color;
}

MarkerKind markerOf(size_t kind)
{
    using enum MarkerKind;
    constexpr MarkerKind kinds[] = {None, Dot, Plus,   Asterisk, Dot,      Cross, Dot,
                                    Dot,  Dot, Circle, Dot,      Asterisk, Cross, Cross};
    return kind < std::size(kinds) ? kinds[kind] : Dot;
}

// Carries out the ops of one drawing. Ops that set a colour, a line or a pattern change the
// members, which later figures, lines and markers read, so the order of the ops matters. The
// members last from one call of draw() to the next, as a drawing may span several records.
class Drawing {
public:
    // The text scale is a hundredth of the box's shorter side: a box of 20000 by 15000 gives 150,
    // so a text of size 4 is 600 high.
    Drawing(sgif::Writer& out, Bounds box, const Trace& trace)
        : m_out(out)
        , m_trace(trace)
        , m_textScale(std::min(std::abs(box.x1 - box.x0), std::abs(box.y1 - box.y0)) / 100.0)
    {
    }

    /// False when it goes on in the next record.
    bool draw(ByteReader in)
    {
        while (!in.atEnd()) {
            m_trace("\t");
            const RecordHead head = readRecordHead(in, m_trace);
            if (Op(head.op) == Op::End)
                return true;
            // The data gets a reader of its own, so a method that leaves bytes unread or jumps
            // about in them does not move the start of the next op.
            ByteReader data = in.record(head.length);
            carryOut(Op(head.op), data);
        }
        return false;
    }

private:
    void carryOut(Op op, ByteReader& in)
    {
        constexpr LineStyle lineTypes[] = {LineStyle::Solid, LineStyle::Dot, LineStyle::Dash, LineStyle::DashDot};
        switch (op) {
        case Op::LineColor:
            m_pen.color = readColor(in);
            return;
        case Op::SecondFillColor:
        case Op::ThirdFillColor:
        case Op::FillColor:
            m_fillColor = readColor(in);
            return;
        case Op::LineWidth:
            m_pen.width = in.i16();
            return;
        case Op::LineType:
            m_pen.type = lineTypes[std::min<size_t>(in.u8(), std::size(lineTypes) - 1)];
            return;
        case Op::HideEdges:
            m_edgesAreVisible = in.u8() == 0;
            return;
        case Op::Pattern:
            m_pattern = in.u8();
            // Hollow, which is 11, is the last pattern kept; 12 or more would otherwise reach
            // brushOf() and come out as a hatch.
            if (m_pattern > hollowPattern)
                m_pattern = solidPattern;
            return;
        case Op::Polylines:
            return drawPolylines(in);
        case Op::LineMarkers:
        case Op::FillMarkers:
            return drawMarkers(in, op == Op::LineMarkers ? m_pen.color : m_fillColor);
        case Op::Text:
            return drawText(in);
        default:
            // The last hex digit is the filling and the rest is the figure: 0x1062 is a polygon
            // with the current pattern. An op with an unknown filling or figure draws nothing.
            if (const std::optional<int> pattern = patternOf(int(op) & 0xF))
                drawFigure(Op(int(op) & ~0xF), *pattern, in);
        }
    }

    // The digit 0 leaves a figure hollow, 1 makes it solid, and 2, 7 and 8 take the pattern that
    // was set last; other digits give nothing.
    std::optional<int> patternOf(int digit) const
    {
        if (digit <= 1)
            return digit == 0 ? hollowPattern : solidPattern;
        return digit == 2 || digit == 7 || digit == 8 ? std::optional(m_pattern) : std::nullopt;
    }

    void drawFigure(Op figure, int pattern, ByteReader& in)
    {
        const auto prepare = [&] { m_out.areaAttributes(m_pen, m_edgesAreVisible, brushOf(pattern, m_fillColor)); };
        if (figure == Op::Ellipse || figure == Op::EllipticArc || figure == Op::CircularArc) {
            const Point centre = readPoint(in), radii = readPoint(in);
            // Leaves before prepare(), so a figure without extent puts no attributes in the output
            // either.
            if (radii.x == 0 || radii.y == 0)
                return;
            prepare();
            if (figure == Op::Ellipse)
                m_out.ellipse(centre, radii.x, radii.y);
            else
                drawArc(centre, radii, in);
        } else if (figure == Op::Polygon) {
            const int count = in.u16();
            in.skip(2 * in.u16());
            prepare();
            m_out.polygon(readPoints(in, count));
        } else if (figure == Op::Rectangle || figure == Op::SecondRectangle) {
            in.skip(4);
            const Point corner = readPoint(in);
            prepare();
            m_out.rectangle(corner, readPoint(in));
        }
    }

    void drawArc(Point centre, Point radii, ByteReader& in)
    {
        // Reads an angle in degrees and gives a point in that direction: 90 with a length of 50
        // around (100, 100) gives (100, 150).
        const auto readRay = [&](int length) {
            const double angle = in.i16() * radiansPerDegree;
            return clampedPoint(rounded(centre.x + length * std::cos(angle)),
                                rounded(centre.y + length * std::sin(angle)));
        };
        const ArcClosure closure = in.i16() == 1 ? ArcClosure::Pie : ArcClosure::Chord;
        // The start is read in a statement of its own because its angle comes first in the file;
        // two reads among the arguments of one call would have no fixed order.
        const Point start = readRay(radii.x);
        m_out.arc(centre, radii.x, radii.y, start, readRay(radii.y), closure);
    }

    void drawPolylines(ByteReader& in)
    {
        in.skip(2);
        // The counts stand together ahead of the points. Counts of 3 and 2 take 4 bytes, then come
        // 12 bytes of points for the first line and 8 for the second.
        ByteReader counts = in.record(2 * in.u16());
        m_out.lineAttributes(m_pen);
        while (!counts.atEnd())
            m_out.polyline(readPoints(in, counts.u16()));
    }

    void drawMarkers(ByteReader& in, Rgb color)
    {
        const Points points = readPoints(in, in.u16());
        const int size = in.i16();
        const MarkerKind kind = markerOf(in.u16());
        m_out.set(cgm::Element::MarkerColor, color);
        if (size != 0 && kind != MarkerKind::None && !points.empty()) {
            m_out.set(cgm::Element::MarkerType, kind);
            m_out.set(cgm::Element::MarkerSize, size);
            m_out.draw({cgm::Element::Polymarker, points});
        }
        // The flag is read whether or not markers were drawn, so points without markers can still
        // be joined. The line takes the pen's colour but not its width or type.
        if (const bool areJoined = in.i16(); areJoined) {
            m_out.lineAttributes({.color = m_pen.color});
            m_out.polyline(points);
        }
    }

    void drawText(ByteReader& in)
    {
        using enum cgm::HorizontalAlignment;
        constexpr int boxOffset = 38;
        constexpr cgm::HorizontalAlignment alignments[] = {Left, Left, Centre, Right};
        const int stringOffset = in.u16(), attributesOffset = in.u16();

        // This place and the two offsets count from the start of the op's data.
        in.seek(boxOffset);
        const Point corner = readPoint(in), opposite = readPoint(in);
        in.seek(attributesOffset + 2);
        const Rgb color = readColor(in);
        in.skip(4);
        const float size = in.f32();
        const int flags = in.u16();
        in.seek(stringOffset);
        std::string_view string = asText(in.takeSome());
        string = string.substr(0, string.find('\0'));

        m_trace("Desired box: ({}, {}) ({}, {})\n", corner.x, corner.y, opposite.x, opposite.y);
        m_trace("Text: <{}>\nTextSize: {:f}\n", string, size);
        if (!(size > 0) || string.empty())
            return;
        const int height = narrow<int16_t>(size * m_textScale);
        m_trace("TextHeight: {}\nTextAtt: {}\n", height, flags);
        m_trace("TextColor(RGB): 0x{:02x} 0x{:02x} 0x{:02x}\n", color.red, color.green, color.blue);

        // The two lowest bits choose: 0 and 1 are left, 2 is centred and 3 is right. In a box from
        // 100 to 300 the text stands at 100, 200 or 300.
        const cgm::HorizontalAlignment alignment = alignments[flags & 3];
        const int x = alignment == Left ? corner.x : alignment == Right ? opposite.x : (corner.x + opposite.x) / 2;
        m_out.textAttributes(color, height, {alignment, VerticalAlignment::Top});
        m_out.text({int16_t(x), corner.y}, string);
    }

    sgif::Writer& m_out;
    const Trace& m_trace;
    double m_textScale; ///< a text's size is in per cent of the picture's shorter side
    sgif::Pen m_pen{.color = white};
    Rgb m_fillColor = white;
    bool m_edgesAreVisible = true;
    int m_pattern = solidPattern;
};

// Reads records until the drawing's End op. The first has 16 bytes ahead of its ops, which the
// later ones lack: of a length of 100, 84 bytes are ops. At least 20 are required, which leaves
// room for the head of one op.
void readDrawing(ByteReader& in, RecordHead head, Drawing drawing, const Trace& trace)
{
    constexpr int headBytes = 16;
    require(head.length >= headBytes + 4 && head.length <= longestDrawingRecord, "a drawing has the wrong length");
    in.skip(headBytes);
    head.length -= headBytes;
    while (!drawing.draw(in.record(head.length))) {
        head = readRecordHead(in, trace);
        require(head.op == DrawingRest && head.length <= longestDrawingRecord, "a drawing is not continued");
    }
}

} // namespace

// Expects the file's header, then one picture header before any drawing, then the end of the
// picture; other records are skipped. The box doubles as the sign that the picture has begun.
void drawPresentation(ByteReader& in, sgif::Writer& out, const Trace& trace)
{
    constexpr int pictureHeaderBytes = 16;
    RecordHead head = readRecordHead(in, trace);
    require(head.op == FileHeader, "the file has no header");

    std::optional<Bounds> box;
    for (; head.op != EndOfPicture; head = readRecordHead(in, trace)) {
        require(head.op != endOfFileOp, "the picture has no end");
        if (head.op == PictureHeader) {
            require(!box && head.length == pictureHeaderBytes, "the picture's header is out of place");
            in.skip(8);
            box = readBox(in, trace);
            out.begin("Harvard Graphics 3.x", *box);
            out.greyColorTable();
        } else if (head.op == DrawingStart) {
            require(box.has_value(), "the picture has no header");
            // A new Drawing each time, so colours, lines and patterns start from their defaults
            // and do not carry over from the drawing before.
            readDrawing(in, head, Drawing(out, *box, trace), trace);
        } else {
            in.skip(head.length);
        }
    }
    require(box.has_value(), "the picture has no header");
    out.end();
}

} // namespace glancer::harvard
