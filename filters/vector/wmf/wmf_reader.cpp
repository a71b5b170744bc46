/*
 * Reads a Windows metafile record by record, drawing shapes, text and bitmaps into a Drawing and
 * passing the other records to a DeviceContext. readHeader finds the first record and calls
 * rewind, which plays the records ahead of the first one that draws, to learn the picture's
 * window, and stops in front of that one. From there readRecord takes one record per call. The
 * handlers share m_record, whose function tells apart the records that have a handler in common,
 * and m_position, the current position of lines and text.
 */
#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/wmf/device_context.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace glancer::wmf {
namespace {

// Windows metafiles: the calls of the drawing interface, each with its arguments in reverse.
class WmfReader final : public VectorReader {
    using Handler = void (WmfReader::*)(ByteReader&);

    // Null means that the record draws nothing and goes to the device context. rewind relies on
    // the same table, so a function added here also becomes a place where the picture's window may
    // be settled.
    static Handler drawingHandler(Function function)
    {
        static constexpr std::pair<Function, Handler> handlers[] = {
            {Function::LineTo, &WmfReader::lineTo},
            {Function::MoveTo, &WmfReader::moveTo},
            {Function::Polygon, &WmfReader::polygon},
            {Function::Polyline, &WmfReader::polyline},
            {Function::PolyPolygon, &WmfReader::polyPolygon},
            {Function::Rectangle, &WmfReader::rectangle},
            {Function::RoundRect, &WmfReader::roundRect},
            {Function::PatBlt, &WmfReader::patBlt},
            {Function::Ellipse, &WmfReader::ellipse},
            {Function::Arc, &WmfReader::arc},
            {Function::Pie, &WmfReader::arc},
            {Function::Chord, &WmfReader::arc},
            {Function::TextOut, &WmfReader::textOut},
            {Function::ExtTextOut, &WmfReader::extTextOut},
            {Function::DibBitBlt, &WmfReader::bitmap},
            {Function::DibStretchBlt, &WmfReader::bitmap},
            {Function::StretchDiBits, &WmfReader::bitmap},
        };
        const auto* found = std::ranges::find(handlers, function, &std::pair<Function, Handler>::first);
        return found == std::end(handlers) ? nullptr : found->second;
    }

    PictureHeader readHeader(ByteReader& in) override
    {
        constexpr double pixelsPerInch = 96;
        const std::optional<PlaceableHeader> placeable = readHeaders(in);
        // A box without width or height, or without a unit to divide by, is dropped, and the
        // picture's size then comes from the window alone.
        if (placeable && placeable->left != placeable->right && placeable->top != placeable->bottom
            && placeable->unitsPerInch != 0)
            m_box = placeable;
        m_firstRecord = in.position();
        // Needs m_box and m_firstRecord to be set, and creates the device context that window()
        // reaches into below.
        rewind(in);
        PictureHeader header = vectorHeader(ReaderTag::Wmf, FilterFormatId::Wmf, ColorModel::Rgb,
                                            window().pictureBounds(), pixelsPerInch, pixelsPerInch);
        if (m_box) {
            // In inches: a box from 0 to 2880 at 1440 units per inch is 2 wide. The difference is
            // taken without its sign, as a box may run from right to left.
            header.width = std::abs(double(m_box->right - m_box->left) / m_box->unitsPerInch);
            header.height = std::abs(double(m_box->bottom - m_box->top) / m_box->unitsPerInch);
        }
        return header;
    }

    /// The window in force at the first record that draws is the picture. A placeable metafile that sets no extent
    /// before it is drawn in its box.
    void rewind(ByteReader& in) override
    {
        // A new context forgets the window, the objects and the saved states of an earlier pass.
        m_device.emplace(drawing());
        m_position = {0, 0};
        in.seek(m_firstRecord);
        bool setsOrigin = false, setsExtent = false;
        for (;;) {
            const int64_t start = in.position();
            m_record = wmf::readRecord(in);
            require(m_record.function != Function::End, "the metafile draws nothing");
            if (drawingHandler(m_record.function)) {
                // An extent set by the file wins over the box. If the file sets only an origin,
                // that origin is kept and the box supplies just the extent.
                if (m_box && !setsExtent)
                    placeInBox(setsOrigin);
                window().fixPictureSize();
                // Back to the start of the record, so that readRecord reads it again and draws it.
                // The records before it have been played and are not read twice.
                return in.seek(start);
            }
            setsOrigin |= m_record.function == Function::SetWindowOrg;
            setsExtent |= m_record.function == Function::SetWindowExt;
            m_device->play(m_record.function, m_record.parameters);
        }
    }

    void placeInBox(bool keepsOrigin)
    {
        // The difference of two 16-bit coordinates may not fit in 16 bits: from -20000 to 20000 is
        // 40000, which is clamped.
        window().setExtent(clampedPoint(m_box->right - m_box->left, m_box->bottom - m_box->top));
        if (!keepsOrigin)
            window().setOrigin({m_box->left, m_box->top});
    }

    void readRecord(ByteReader& in) override
    {
        m_record = wmf::readRecord(in);
        if (m_record.function == Function::End) {
            // Whatever follows the end record is passed over.
            in.seek(in.size());
            drawing().end();
        } else if (const Handler handler = drawingHandler(m_record.function)) {
            (this->*handler)(m_record.parameters);
        } else {
            m_device->play(m_record.function, m_record.parameters);
        }
    }

    WindowMapping& window() { return m_device->window(); }
    Point mappedYx(ByteReader& in) { return window().map(readYx(in)); }

    Points mappedPoints(ByteReader& in, int count)
    {
        Points points = readPoints(in, count);
        for (Point& point : points)
            point = window().map(point);
        return points;
    }

    /// The two corners of a box that is given as height, width, y, x.
    RectangleBody mappedArea(ByteReader& in)
    {
        const Point size = readYx(in);
        const Point corner = readYx(in);
        // Both corners are mapped as positions, since a size alone must not be shifted by the
        // window's origin. A negative size puts the second corner to the left of the first or
        // above it.
        return {window().map(corner), window().map(corner.x + size.x, corner.y + size.y)};
    }

    /// Its first diameter is level, its second upright.
    EllipseBody inscribedEllipse(ByteReader& in)
    {
        const Point a = mappedYx(in);
        const Point b = mappedYx(in);
        // The sum is an int, so it cannot overflow, and halves round up. Corners at x = 3 and x =
        // 10 give the centre 14 >> 1 = 7 and the radius (7 + 1) / 2 = 4.
        const Point centre{int16_t((a.x + b.x + 1) >> 1), int16_t((a.y + b.y + 1) >> 1)};
        // At least 1, so that a box without width or height still gives a radius. The sign is
        // dropped because the corners may come in either order.
        const auto radius = [](int diameter) { return std::max((std::abs(diameter) + 1) / 2, 1); };
        return {centre, clampedPoint(centre.x + radius(b.x - a.x), centre.y),
                clampedPoint(centre.x, centre.y + radius(b.y - a.y))};
    }

    static std::optional<int16_t> circularRadius(const EllipseBody& ellipse)
    {
        // Relies on inscribedEllipse putting the first point to the right of the centre and the
        // second below it. The radii are compared after rounding, so diameters of 7 and 8, both
        // with radius 4, still make a circle.
        const int radius = ellipse.first.x - ellipse.centre.x;
        return radius == ellipse.second.y - ellipse.centre.y ? std::optional(clampedLength(radius)) : std::nullopt;
    }

    void stroke(std::span<const Point> points)
    {
        // An open line has no area, so without a pen nothing of it is left to draw.
        if (m_device->hasPen())
            drawing().drawPolyline(points);
    }

    void moveTo(ByteReader& in) { m_position = mappedYx(in); }

    void lineTo(ByteReader& in)
    {
        // The new point is read before the old one is handed back. The position moves on even when
        // there is no pen to draw the line.
        const Point from = std::exchange(m_position, mappedYx(in));
        stroke(std::array{from, m_position});
    }

    void polyline(ByteReader& in) { stroke(mappedPoints(in, in.u16())); }
    void polygon(ByteReader& in) { drawing().drawPolygon(mappedPoints(in, in.u16())); }

    /// The joins between the rings must not show, so the area goes without an edge, and the rings are drawn after it.
    void polyPolygon(ByteReader& in)
    {
        // All the counts come before the first point, so they get a reader of their own while in
        // goes on to the points. Counts of 4 and 3 take four bytes; then the first ring takes four
        // points and the second three.
        ByteReader counts = in.record(2 * in.u16());
        std::vector<Points> rings;
        while (!counts.atEnd())
            rings.push_back(mappedPoints(in, counts.u16()));
        // A single ring has no joins to hide and can be filled and outlined in one go.
        if (rings.size() == 1)
            return drawing().drawPolygon(rings[0]);

        withoutEdge([&] { drawing().drawPolygon(joinRings(rings)); });
        for (const Points& ring : rings)
            stroke(joinRings({&ring, 1}));
    }

    void rectangle(ByteReader& in)
    {
        // Read in a statement of its own, because C++ does not fix the order in which the
        // arguments of a call are evaluated.
        const Point corner = mappedYx(in);
        drawing().drawRectangle(corner, mappedYx(in));
    }

    void roundRect(ByteReader& in)
    {
        const Point diameters = readYx(in);
        const Point corner = mappedYx(in);
        // A diameter is a length, so it is scaled without the window's origin, and halved after
        // that.
        const auto radius = [&](int diameter) { return window().height(std::abs(diameter)) / 2; };
        drawing().drawPolygon(roundedRectangle(corner, mappedYx(in), radius(diameters.x), radius(diameters.y)));
    }

    void patBlt(ByteReader& in)
    {
        in.skip(4); // raster operation
        const auto [corner, opposite] = mappedArea(in);
        drawing().drawRectangle(corner, opposite);
    }

    void ellipse(ByteReader& in)
    {
        const EllipseBody shape = inscribedEllipse(in);
        if (const auto radius = circularRadius(shape))
            drawing().drawCircle({shape.centre, *radius});
        else
            drawing().drawEllipse(shape);
    }

    void arc(ByteReader& in)
    {
        // The end comes before the start, as the arguments are stored in reverse.
        const Point end = mappedYx(in);
        const Point start = mappedYx(in);
        const EllipseBody shape = inscribedEllipse(in);
        Drawing::Closure closure;
        // Pie and Chord enclose an area and are drawn even without a pen. An Arc is only a line,
        // so it keeps the closure's initial value and is left out when there is no pen.
        if (m_record.function != Function::Arc)
            closure = m_record.function == Function::Pie ? ArcClosure::Pie : ArcClosure::Chord;
        else if (!m_device->hasPen())
            return;

        if (const auto radius = circularRadius(shape))
            drawing().drawArc(CircleArcBody{ArcForm::Centred, {shape.centre, start, end}, *radius}, closure);
        else
            drawing().drawArc(EllipseArcBody{shape, start, end}, closure);
    }

    void textOut(ByteReader& in)
    {
        const int length = in.u16();
        // The string is padded to whole words: a length of 5 takes 6 bytes and keeps the first 5.
        // The position follows it, so the padding must be consumed too.
        const ByteView characters = in.take(roundUp(length, 2)).first(length);
        drawText(mappedYx(in), characters);
    }

    void extTextOut(ByteReader& in)
    {
        constexpr int rectangleBytes = 8;
        const Point position = mappedYx(in);
        const int length = in.u16();
        // Some programs set an option and leave its rectangle out.
        if (hasTextRectangle(in.u16()) && in.remaining() >= rectangleBytes + length)
            in.skip(rectangleBytes);
        const ByteView characters = in.take(length);
        // The padding byte may be absent at the end of a record, so no more is skipped than
        // remains.
        in.skip(std::min<int64_t>(length % 2, in.remaining()));
        // Where each character goes on from the one before, when the record says so.
        std::vector<int> advances;
        // A single character has none after it to place. When the record is too short for all the
        // advances, none is read and the text is drawn as a whole.
        if (length > 1 && in.remaining() >= 2 * length) {
            for (int i = 0; i < length; ++i)
                advances.push_back(in.i16());
        }
        drawText(position, characters, advances);
    }

    void drawText(Point position, ByteView characters, std::span<const int> advances = {})
    {
        // The length of the text in the picture: the sum of the advances, scaled, or else an
        // estimate from the font's character width. It moves the current position and aligns
        // spaced text.
        const double across = advances.empty() ? double(drawing().text->width) * double(characters.size())
                                               : window().advance(std::reduce(advances.begin(), advances.end()));
        if (m_device->textMovesPosition()) {
            // The current position replaces the point in the record, and is then moved past this
            // text for the next one.
            position = m_position;
            m_position.x = clampedLength(position.x + across);
        }
        // A character of another set may take two bytes, which only the font could tell apart.
        if (advances.empty() || drawing().text->face.charSet == FontCharSet::Other)
            return drawing().drawText(position, asText(characters));

        // Each character is a text of its own, which begins where the advances put it.
        TextStyle& style = *drawing().text;
        // The characters are placed from the left, with the alignment worked into the first offset
        // instead. The style is shared with later records, so the old value is put back after the
        // loop.
        const HorizontalAlignment alignment = std::exchange(style.horizontal, HorizontalAlignment::Left);
        // The angle is in tenths of a degree: 900 is a right angle.
        const double turn = style.angle / 10.0 * std::numbers::pi / 180;
        const double first = alignment == HorizontalAlignment::Right    ? -across
                             : alignment == HorizontalAlignment::Centre ? -across / 2
                                                                        : 0;
        // Needs one advance for each character, which extTextOut provides. At a scale of 1,
        // centred text with advances of 10, 20 and 30 is 60 long, and its characters start at -30,
        // -20 and 0 from the position.
        for (int64_t i = 0, advanced = 0; i < std::ssize(characters); advanced += advances[i++]) {
            // The running total is scaled, not each advance, so that no rounding adds up along the
            // text.
            const double along = first + window().advance(narrow<int>(advanced));
            const Point start = clampedPoint(int(std::lround(position.x + along * std::cos(turn))),
                                             int(std::lround(position.y + along * std::sin(turn))));
            drawing().drawText(start, asText(characters.subspan(i, 1)));
        }
        style.horizontal = alignment;
    }

    /// The whole bitmap is shown, whatever part of it the record names as the source.
    void bitmap(ByteReader& in)
    {
        const uint32_t operation = in.u32();
        in.skip(m_record.function == Function::DibBitBlt ? 4 : 8); // the source's corner, or its size as well
        // The high byte of a function counts its parameter words.
        const bool hasBitmap = in.size() > 2 * (int(m_record.function) >> 8);
        if (m_record.function == Function::StretchDiBits || !hasBitmap)
            in.skip(2); // usage of the colour table, or an empty place for the bitmap
        // Leaves the reader at the bitmap's header, if there is one. Without a bitmap, only a
        // pattern copy is drawn, as a filled area.
        const RectangleBody area = mappedArea(in);
        if (hasBitmap)
            drawDib(in, readDibHeader(in), area.corner, area.opposite);
        else if (operation == patternCopy)
            withoutEdge([&] { drawing().drawRectangle(area.corner, area.opposite); });
    }

    void withoutEdge(auto draw)
    {
        drawing().fill->edgeVisible = false;
        draw();
        // Taken from the pen and not from a remembered value, in keeping with the rule that the
        // edge shows exactly when there is a pen.
        drawing().fill->edgeVisible = m_device->hasPen();
    }

    int64_t m_firstRecord = 0;
    std::optional<PlaceableHeader> m_box; ///< when it gives a size
    Record m_record{Function::End, ByteReader()};
    // Empty until the first rewind, because it needs the drawing; window() must not be called
    // before that.
    std::optional<DeviceContext> m_device;
    // In the picture's coordinates, mapped when it was set, so a later change of window does not
    // move it. SaveDC does not keep it.
    Point m_position{};
};

} // namespace
} // namespace glancer::wmf

GLANCER_READER_ENTRIES(glancer::wmf::WmfReader, WMF)
