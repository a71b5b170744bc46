/*
 * Converts a Windows metafile to a picture in a single pass over its records. Each record is first
 * offered to the drawing handlers; one that draws nothing may instead change the window, the
 * tools, the position or the text settings that later figures use. The first drawing record fixes
 * the size of the picture and begins the output, so window records before it decide that size and
 * those after it are scaled to it. The handlers map coordinates as they read them, send the
 * attributes and then the figure. Reading stops at the End record, and a file without one is
 * refused.
 */
#include "engines/vector/wmf/wmf_source.h"

#include "codec/wmf_mapping.h"
#include "engines/vector/wmf/dump.h"
#include "engines/vector/wmf/tools.h"

#include <cmath>

namespace glancer::wmf {

namespace {

/// The box round a figure, by its corners as they were given.
struct Box {
    // The order follows the records, which store right and bottom before left and top. The braces
    // that fill a box rely on it.
    Point rightBottom, leftTop;

    Point centre() const { return clampedPoint((leftTop.x + rightBottom.x) / 2, (leftTop.y + rightBottom.y) / 2); }
    // The absolute value is needed because a window turned over can put the right corner left of
    // the other.
    int xRadius() const { return std::abs(rightBottom.x - leftTop.x) / 2; }
    int yRadius() const { return std::abs(rightBottom.y - leftTop.y) / 2; }
};

/// Counter-clockwise from the right side, with a point for each degree of the corners.
Points roundedOutline(const Box& box, int xRadius, int yRadius)
{
    // Sorted here, since a window turned over swaps the sides and would otherwise send the corners
    // outwards.
    const auto [left, right] = std::minmax(box.leftTop.x, box.rightBottom.x);
    const auto [bottom, top] = std::minmax(box.leftTop.y, box.rightBottom.y);
    Points outline;
    for (int corner = 0; corner < 4; ++corner) {
        // Corners 0 to 3 are top right, top left, bottom left and bottom right.
        const int x = corner == 0 || corner == 3 ? right - xRadius : left + xRadius;
        const int y = corner < 2 ? top - yRadius : bottom + yRadius;
        // Both ends are included, giving 91 points a corner. The straight sides arise where the
        // last point of one corner meets the first of the next. In a box 200 by 100 with radii 10
        // and 5, the first corner runs from (200, 95) to (190, 100) and the second starts at (10,
        // 100).
        for (int step = 0; step <= 90; ++step) {
            const double angle = (90 * corner + step) * radiansPerDegree;
            // The ends of a corner lie exactly on the sides.
            const auto whole = [&](double value) { return step % 90 ? rounded(value) : int(std::lround(value)); };
            outline.push_back(clampedPoint(x + whole(std::cos(angle) * xRadius), y + whole(std::sin(angle) * yRadius)));
        }
    }
    return outline;
}

// Serves one metafile. It keeps references to the writer and the trace, which must outlive it.
class Converter {
public:
    Converter(sgif::Writer& out, const engine::Trace& trace)
        : m_out(out)
        , m_trace(trace)
    {
    }

    void run(ByteReader& in)
    {
        readHeader(in);
        for (int64_t number = 1;; ++number) {
            // Checked before each record, so a file that stops without an End record is refused
            // rather than taken as finished.
            require(in.remaining() >= 2 * recordHeaderWords, "the metafile is cut short");
            Record record = readRecord(in);
            // Peeking leaves the parameters unread for the handler.
            dumpRecord(m_trace, number, record.function, record.parameters.peek(record.parameters.size()));
            if (record.function == Function::End)
                break;
            if (!draw(record))
                changeState(record);
        }
        require(m_hasBegun, "the metafile draws nothing");
        m_out.end();
    }

private:
    void readHeader(ByteReader& in) const
    {
        // A separate reader over peeked bytes tests the key, so a plain file is still at its first
        // byte afterwards.
        if (ByteReader(in.peek(4)).u32() == placeableKey) {
            m_trace("placeable ");
            in.skip(placeableHeaderBytes);
        }
        const ByteView bytes = in.take(2 * headerWords);
        ByteReader header(bytes);
        header.skip(4); // type, size of the header
        const int version = header.u16();
        require(version == version1 || version == version3, "not a Windows metafile");
        // The high byte is the major version: 0x0300 is shown as 3.
        m_trace("window metafile version {}\n", version >> 8);
        dumpHeader(m_trace, bytes);

        header.skip(6); // size, objects
        // The largest record is given in words. 16383 of them make 32766 bytes and pass, while
        // 16384 make 32768 and do not. The wider type keeps the doubling from overflowing.
        const bool recordsFit = 2 * int64_t(header.u32()) < INT16_MAX;
        // Traced before the check below, which ends the conversion.
        if (!recordsFit)
            m_trace("object max. size too large\n");
        require(recordsFit, "the metafile's records are too large");
    }

    void changeState(Record& record)
    {
        ByteReader& in = record.parameters;
        switch (record.function) {
        case Function::SetWindowOrg:
            m_window.setOrigin(readYx(in));
            // Shows the origin the window now has.
            return m_trace("OrgPos: ({}, {})\n", m_window.origin().x, m_window.origin().y);
        case Function::SetWindowExt:
            m_window.setExtent(readYx(in));
            return m_trace("extPos: ({}, {})\n", m_window.extent().x, m_window.extent().y);
        case Function::MoveTo:
            // Kept in picture coordinates, so a window set between this record and the line does
            // not move the start.
            m_position = readPoint(in);
            return;
        case Function::SetTextColor:
            m_textColor = {in.u8(), in.u8(), in.u8()};
            return;
        case Function::SetTextAlign:
            m_textAlignment = in.u16();
            return;
        case Function::SelectObject:
            return m_objects.select(in.u16(), m_tools, m_trace);
        case Function::DeleteObject:
            return m_objects.remove(in.u16());
        default:
            // Creating records of all kinds are passed on, as each one takes a slot. Anything else
            // left over is ignored.
            if (createsObject(record.function))
                m_objects.create(record);
        }
    }

    /// False for a record that is not there to draw. The first one that is begins the picture.
    bool draw(Record& record)
    {
        using Handler = std::pair<Function, void (Converter::*)(ByteReader&)>;
        // A function listed here counts as drawing even if its handler then finds nothing to draw,
        // such as a line with an invisible pen. It still begins the picture.
        static constexpr Handler handlers[] = {
            {Function::LineTo, &Converter::lineTo},         {Function::Polyline, &Converter::polyline},
            {Function::Polygon, &Converter::polygon},       {Function::PolyPolygon, &Converter::polyPolygon},
            {Function::Rectangle, &Converter::rectangle},   {Function::RoundRect, &Converter::roundRect},
            {Function::PatBlt, &Converter::patBlt},         {Function::Ellipse, &Converter::ellipse},
            {Function::Arc, &Converter::openArc},           {Function::Pie, &Converter::pie},
            {Function::Chord, &Converter::chord},           {Function::TextOut, &Converter::textOut},
            {Function::ExtTextOut, &Converter::extTextOut},
        };
        const Handler* handler = std::ranges::find(handlers, record.function, &Handler::first);
        if (handler == std::end(handlers))
            return false;
        if (!std::exchange(m_hasBegun, true)) {
            // Has to come before the bounds are asked for and before the handler maps its first
            // point.
            m_window.fixPictureSize();
            m_out.begin("WMF", pictureBounds());
            m_out.greyColorTable();
        }
        (this->*handler->second)(record.parameters);
        return true;
    }

    /// A window 32768 wide or high is refused: its picture would not fit the coordinates.
    Bounds pictureBounds() const
    {
        const Point extent = m_window.pictureExtent();
        return {0, 0, narrow<int16_t>(std::abs(extent.x)), narrow<int16_t>(std::abs(extent.y))};
    }

    Point readPoint(ByteReader& in) const { return m_window.map(readYx(in)); }
    // Braces evaluate from left to right, so the first point read becomes the right bottom one.
    // Parentheses would not promise that order.
    Box readBox(ByteReader& in) const { return {readPoint(in), readPoint(in)}; }

    Points readPoints(ByteReader& in, int count) const
    {
        // Claims the bytes of the whole list before the points are allocated, so a count beyond
        // the data is refused first.
        ByteReader list = in.record(4 * count);
        Points points(count);
        for (Point& point : points)
            point = m_window.map({list.i16(), list.i16()});
        return points;
    }

    sgif::Pen scaled(sgif::Pen pen) const
    {
        // The tools keep the metafile's units and a copy is scaled at each use, so a pen selected
        // earlier follows a later window.
        pen.width = m_window.height(pen.width);
        return pen;
    }

    /// False when the pen leaves no mark.
    bool prepareLine()
    {
        if (m_tools.penIsVisible)
            m_out.lineAttributes(scaled(m_tools.pen));
        return m_tools.penIsVisible;
    }

    void prepareArea(bool withEdge = true)
    {
        const sgif::Brush& brush = m_tools.brush;
        m_trace("FillAtt:\n\tstyle: {}; hatch: {}; color: {} {} {}\n", int(brush.style), brush.hatch, brush.color.red,
                brush.color.green, brush.color.blue);
        m_out.areaAttributes(scaled(m_tools.pen), withEdge && m_tools.penIsVisible, brush);
    }

    void lineTo(ByteReader& in)
    {
        // The position moves on even when the pen is invisible, because the next line starts
        // there.
        const Point start = std::exchange(m_position, readPoint(in));
        if (prepareLine())
            m_out.polyline({start, m_position});
    }

    void polyline(ByteReader& in)
    {
        // The points are tested first, so an empty list does not send line attributes either.
        if (Points points = readPoints(in, in.u16()); !points.empty() && prepareLine())
            m_out.polyline(std::move(points));
    }

    void polygon(ByteReader& in)
    {
        if (Points points = readPoints(in, in.u16()); !points.empty()) {
            prepareArea();
            m_out.polygon(std::move(points));
        }
    }

    /// The rings are filled as one polygon, which returns to its first point between them, and then outlined.
    void polyPolygon(ByteReader& in)
    {
        // All the counts stand before the points of the first ring, so they get a reader of their
        // own while the other goes through the points.
        ByteReader counts = in.record(2 * in.u16());
        std::vector<Points> rings;
        Points joined;
        while (!counts.atEnd()) {
            // The reference holds only until the next ring is added, which may move the vector's
            // contents.
            const Points& ring = rings.emplace_back(readPoints(in, counts.u16()));
            joined.insert(joined.end(), ring.begin(), ring.end());
            // Nothing is added after the first ring or after the last. Rings of 2, 1 and 1 points,
            // a b, c and d, are joined as a b c a d.
            if (rings.size() > 1 && !counts.atEnd() && !joined.empty())
                joined.push_back(joined.front());
        }
        // Without an edge, since the joining lines would show. The rings are outlined separately
        // below.
        prepareArea(false);
        m_out.polygon(std::move(joined));
        if (!rings.empty() && prepareLine()) {
            for (Points& ring : rings)
                m_out.polyline(std::move(ring));
        }
    }

    void rectangle(ByteReader& in)
    {
        const Point origin = m_window.origin();
        const Point extent = m_window.extent();
        m_trace("orgPos ({}, {}); extPos ({}, {}); urPos ({}, {})\n", origin.x, origin.y, extent.x, extent.y,
                std::abs(extent.x), std::abs(extent.y));
        const auto corner = [&](int number) {
            const Point given = readYx(in);
            const Point mapped = m_window.map(given);
            m_trace("before pt{} ({}, {}), after ({}, {})\n", number, given.x, given.y, mapped.x, mapped.y);
            return mapped;
        };
        // Each call reads the next corner, so the order within the braces decides which is which.
        const Box box{corner(1), corner(2)};
        prepareArea();
        m_out.rectangle(box.rightBottom, box.leftTop);
    }

    void roundRect(ByteReader& in)
    {
        // This is the width and height of the ellipse that rounds the corners, not a place, so it
        // is read unmapped and only scaled.
        const Point corner = readYx(in);
        const Box box = readBox(in);
        prepareArea();
        // The radii are half that size, and at most half the box so that the corners do not
        // overlap: a corner 300 wide in a box 200 wide gets the radius 100.
        m_out.polygon(roundedOutline(box, std::min(m_window.width(std::abs(corner.x)) / 2, box.xRadius()),
                                     std::min(m_window.height(std::abs(corner.y)) / 2, box.yRadius())));
    }

    /// Programs rule their lines with thin blocks.
    void patBlt(ByteReader& in)
    {
        constexpr int thickestLine = 10;
        in.skip(4); // the raster operation
        const Point size = readYx(in);
        const Point corner = readYx(in);
        // The far corner is added up in the metafile's units and then mapped, so that it goes
        // through the window just as the near one does.
        const Box box{m_window.map(corner.x + size.x, corner.y + size.y), m_window.map(corner)};
        const auto [to, from] = box;
        m_trace("PatBlt({} {} {} {}) : ({}, {}) ({}, {})\n", corner.x, corner.y, size.x, size.y, from.x, from.y, to.x,
                to.y);

        // Measured in the metafile's own units, so the scale of the picture does not decide what
        // counts as a line.
        const bool isWide = std::abs(size.x) > thickestLine;
        // A visible pen needs a real rectangle for its outline. Without one, a side of 10 or less
        // makes the block a line.
        if (m_tools.penIsVisible || (isWide && std::abs(size.y) > thickestLine)) {
            prepareArea();
            return m_out.rectangle(from, to);
        }
        m_trace("PatBlt converted to line\n");
        // The line takes the brush's colour and the block's thickness. A block 4 wide and 50 high
        // at (20, 10), in a window 100 high, becomes a line of width 4 from (22, 90) to (22, 40).
        m_out.lineAttributes(scaled({.width = std::abs(isWide ? size.y : size.x), .color = m_tools.brush.color}));
        const Point middle = box.centre();
        m_out.polyline(isWide ? Points{{from.x, middle.y}, {to.x, middle.y}}
                              : Points{{middle.x, from.y}, {middle.x, to.y}});
    }

    void ellipse(ByteReader& in)
    {
        const Box box = readBox(in);
        prepareArea();
        m_out.ellipse(box.centre(), box.xRadius(), box.yRadius());
    }

    void openArc(ByteReader& in) { arc(in, std::nullopt); }
    void pie(ByteReader& in) { arc(in, ArcClosure::Pie); }
    void chord(ByteReader& in) { arc(in, ArcClosure::Chord); }

    void arc(ByteReader& in, std::optional<ArcClosure> closure)
    {
        // The end is stored before the start. Both only give directions from the centre and need
        // not lie on the curve.
        const Point end = readPoint(in);
        const Point start = readPoint(in);
        const Box box = readBox(in);
        const Point centre = box.centre();
        if (closure == ArcClosure::Pie) {
            m_trace("PIE:\n\tcentre: ({}, {}); r1: {}; r2: {}\n", centre.x, centre.y, box.xRadius(), box.yRadius());
            m_trace("\tstrtPt: ({}, {})\n\tendPt:  ({}, {})\n", start.x, start.y, end.x, end.y);
        }
        if (closure)
            prepareArea();
        // A closed arc has an area to fill, so it is drawn even with an invisible pen, and its
        // attributes were sent above. An open one is nothing but its line.
        if (closure || prepareLine())
            m_out.arc(centre, box.xRadius(), box.yRadius(), start, end, closure);
    }

    void textOut(ByteReader& in)
    {
        const int count = in.i16();
        if (count <= 0)
            return;
        // The string is padded to whole words and the position follows it: for a count of 3, four
        // bytes are taken and three are used.
        const ByteView string = in.take(roundUp(count, 2)).first(count);
        text(readPoint(in), asText(string));
    }

    void extTextOut(ByteReader& in)
    {
        const Point position = readPoint(in);
        const int count = in.i16();
        if (count <= 0)
            return;
        // The rectangle is present only if the options say so. Skipping it regardless would
        // swallow the text.
        if (hasTextRectangle(in.u16()))
            in.skip(8); // the rectangle
        // Exactly the counted bytes are taken; spacing values that may follow stay unread.
        text(position, asText(in.take(count)));
    }

    void text(Point position, std::string_view string)
    {
        using enum cgm::HorizontalAlignment;
        string = string.substr(0, string.find('\0'));
        if (string.empty())
            return;
        // Compares all the bits, because the values overlap: centre contains the bit of right, and
        // baseline that of bottom. For the same reason the wider value is tested first in each
        // pair below.
        const auto has = [&](int bits) { return (m_textAlignment & bits) == bits; };
        const sgif::Alignment alignment{has(AlignCentre)  ? Centre
                                        : has(AlignRight) ? Right
                                                          : Left,
                                        has(AlignBaseline) ? VerticalAlignment::Base
                                        : has(AlignBottom) ? VerticalAlignment::Bottom
                                                           : VerticalAlignment::Top};
        const int height = m_window.height(m_tools.textHeight);
        m_trace("TextAtt:\n\theight: {}; alignment: {} {}\n", height, int(alignment.horizontal),
                int(alignment.vertical));
        m_out.textAttributes(m_textColor, height, alignment, m_tools.textAngle);
        // Until a font with a full description is selected, no face is sent.
        if (m_tools.face)
            m_out.setFace(*m_tools.face);
        // With this flag the text starts at the current position, and the one in the record is
        // ignored.
        m_out.text(has(AlignUpdatesPosition) ? m_position : position, string);
    }

    sgif::Writer& m_out;
    const engine::Trace& m_trace;
    bool m_hasBegun = false;
    /// A later window with only another origin is scaled too, which rounds its coordinates.
    WindowMapping m_window{WindowMapping::Rescaling::OtherWindow};
    ObjectTable m_objects;
    Tools m_tools;
    Point m_position{};
    Rgb m_textColor{};
    // Zero means left and top, which is also what the tests in text() fall back to.
    int m_textAlignment = 0;
};

} // namespace

// A fresh converter for each call, so no objects, tools or window carry over from one metafile to
// the next.
void convertMetafile(ByteReader& in, sgif::Writer& out, const engine::Trace& trace)
{
    Converter(out, trace).run(in);
}

} // namespace glancer::wmf
