// Version 2 draws with polylines and polygons alone. Each is an element, made of fields that begin with an op.

#include "engines/vector/harvard/harvard.h"

namespace glancer::harvard {

using engine::Trace;

namespace {

enum class Op : int16_t {
    OutlinedPoints = 2,
    Points = 3,
    LineColor = 5,
    Nothing = 18,
    EndOfElement = 19,
    Element = 20,
    LineStyle = 21,
    Fill = 22,
    FilledPoints = 24,
};

// Kinds from 1 to 6 count as known, though just two are drawn. An unknown field is an error in a
// known kind, but in a kind outside that range it ends the drawing.
enum ElementKind { FirstKind = 1, PolylineKind = 3, PolygonKind = 6 };

// The op EndOfElement and the two bytes that follow it.
constexpr int endOfElementBytes = 4;

/// False for a field whose length is not known.
bool skipField(Op op, ByteReader& in)
{
    // Negative, so that they cannot be taken for a length in bytes.
    constexpr int points = -1, string = -2;
    constexpr std::pair<int, int> lengths[] = {
        {2, points}, {3, points},  {5, 2},  {6, 2},  {7, 2},  {8, string}, {9, 2},       {10, 2},
        {12, 2},     {16, points}, {19, 2}, {21, 2}, {22, 6}, {23, 12},    {24, points}, {25, 14},
    };
    const auto* field = std::ranges::find(lengths, int(op), &std::pair<int, int>::first);
    if (field == std::end(lengths))
        return false;
    if (field->second == string)
        in.skip(4);
    // The count is read before the skip. Three points take 2 bytes of count, 2 more and 12 of
    // coordinates; a string with a count of 5 takes the 4 bytes above, 1 of count and 11 more.
    in.skip(field->second == points ? 4 * in.u16() + 2 : field->second == string ? 2 * in.u8() + 1 : field->second);
    return true;
}

// Walks a row of elements and draws its polylines and polygons, passing over the others field by
// field. The input has to stand at an op; the drawing methods read their element to its end, so
// that the next op read begins a new one.
class Elements {
public:
    Elements(ByteReader& in, sgif::Writer& out, const Trace& trace)
        : m_in(in)
        , m_out(out)
        , m_trace(trace)
    {
    }

    void draw(int size)
    {
        // The end is tested between elements, so the last one is read whole even if it runs past
        // the size.
        for (const int64_t end = m_in.position() + size; m_in.position() < end;) {
            m_trace("symSize = {}\n", end - m_in.position());
            if (const Op op = nextOp(); op == Op::EndOfElement)
                m_in.skip(2);
            else if (op != Op::Element)
                require(op == Op::Nothing, "an element is unknown");
            else if (!drawElement())
                return;
        }
    }

private:
    Op nextOp() { return Op(m_in.i16()); }

    /// False when the rest cannot be found, after an element of an unknown kind.
    bool drawElement()
    {
        const int headerWords = m_in.u16();
        const int kind = m_in.u16();
        require(headerWords >= 2, "an element's header is too short");
        // The header's length counts itself and the kind, both read by now: a length of 5 leaves 6
        // bytes to skip, and one below 2 would make the skip negative.
        m_in.skip(2 * (headerWords - 2));
        if (kind == PolylineKind)
            drawPolyline();
        else if (kind == PolygonKind)
            drawPolygon();
        else if (!skipFields()) {
            require(kind < FirstKind || kind > PolygonKind, "an element has an unknown field");
            return false;
        }
        return true;
    }

    bool skipFields()
    {
        // The loop's condition also passes over the data of EndOfElement before the body sees that
        // op, so the input then stands behind the element.
        for (Op op = nextOp(); skipField(op, m_in); op = nextOp()) {
            if (op == Op::EndOfElement)
                return true;
        }
        return false;
    }

    /// Takes the line style, if one comes, and returns the op of the points.
    Op readStyle(sgif::Pen& pen)
    {
        constexpr int dotted = 1, dashed = 2, thick = 3;
        constexpr int usualWidth = 5;
        Op op = nextOp();
        int style = 0;
        if (op == Op::LineStyle) {
            style = m_in.i16();
            op = nextOp();
            m_trace("lineStyle: {}; OpCode = {}\n", style, int(op));
        }
        // Without a LineStyle field the style is 0, a solid line of width 5. A thick line is solid
        // too, with a width of 15.
        pen.type = style == dotted ? LineStyle::Dot : style == dashed ? LineStyle::Dash : LineStyle::Solid;
        pen.width = style == thick ? 3 * usualWidth : usualWidth;
        return op;
    }

    void drawPolyline()
    {
        require(nextOp() == Op::LineColor, "a polyline has no colour");
        const int color = m_in.i16();
        m_trace("OpCode: {}; lineColor: {}\n", int(Op::LineColor), color);
        sgif::Pen pen{.color = paletteColor(color)};
        require(readStyle(pen) == Op::Points, "a polyline has no points");

        const int count = m_in.u16();
        const int closeFlag = m_in.take(2).front();
        m_trace("numOfPoints: {}; closeFlag: {}\n", count, closeFlag);
        Points points = readPoints(m_in, count);
        // A closed line ends where it began, so three points become four. An empty one has no
        // first point to repeat.
        if (closeFlag == 1 && count > 0)
            points.push_back(points.front());
        m_in.skip(endOfElementBytes);

        m_out.lineAttributes(pen);
        m_out.polyline(std::move(points));
    }

    void drawPolygon()
    {
        require(nextOp() == Op::Fill, "a polygon has no fill");
        const int lineColor = m_in.i16(), fillColor = m_in.i16(), pattern = m_in.i16();
        m_trace("OpCode: {}; lineColor: {}; fillColor: {}; pattern: {}\n", int(Op::Fill), lineColor, fillColor,
                pattern);
        sgif::Pen pen{.color = paletteColor(lineColor)};
        const Op op = readStyle(pen);
        require(op == Op::OutlinedPoints || op == Op::Points || op == Op::FilledPoints, "a polygon has no points");

        const int count = m_in.u16();
        m_trace("numOfPoints: {}\n", count);
        m_in.skip(2);
        Points points = readPoints(m_in, count);
        m_in.skip(endOfElementBytes);

        // The edge is drawn if the op asks for it or if its colour is the fill's anyway. Patterns
        // count from 1 here and from 0 in brushOf(), so 1 is solid and 12 is hollow.
        m_out.areaAttributes(pen, op == Op::OutlinedPoints || lineColor == fillColor,
                             brushOf(pattern - 1, paletteColor(fillColor)));
        m_out.polygon(std::move(points));
    }

    ByteReader& m_in;
    sgif::Writer& m_out;
    const Trace& m_trace;
};

} // namespace

void drawChart(ByteReader& in, sgif::Writer& out, const Trace& trace)
{
    constexpr int elementsOp = 300;
    RecordHead head = readRecordHead(in, trace);
    // Stops at the elements or at the end of the file; without elements the picture is still begun
    // and ended, and stays empty.
    for (; head.op != elementsOp && head.op != endOfFileOp; head = readRecordHead(in, trace))
        in.skip(head.length);

    out.begin("Harvard Graphics 2.x (chart file)", {0, 0, 20000, 20000});
    out.greyColorTable();
    if (head.op == elementsOp)
        Elements(in, out, trace).draw(head.length);
    out.end();
}

void drawSymbol(ByteReader& in, int index, sgif::Writer& out, const Trace& trace)
{
    constexpr int headerBytes = 60, symbols = 60, boxBytes = 8;
    require(index >= 0 && index < symbols, "a library has no such symbol");
    // Behind the header come 60 sizes of 2 bytes, then 60 addresses of 4. For symbol 2 the size is
    // 64 bytes on from where the input stands, and the address 188.
    const int64_t sizes = in.position() + headerBytes;
    in.seek(sizes + 2 * index);
    const int size = in.u16();
    in.seek(sizes + 2 * symbols + 4 * index);
    const int64_t address = in.u32();
    trace("symSize = {}; address = {}\n", size, address);
    require(size > 0, "the library has no such symbol");

    in.seek(address);
    out.begin("Harvard Graphics 2.x (symbol file)", readBox(in, trace));
    out.greyColorTable();
    // Nothing that draws is as short as the box, so it does not matter whether the size counts that.
    Elements(in, out, trace).draw(size - boxBytes);
    out.end();
}

} // namespace glancer::harvard
