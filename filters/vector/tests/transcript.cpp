/*
 * Runs a reader over a file in memory and turns each object it delivers into one line of text, so
 * that a test can compare a whole drawing with a list of strings. transcribe starts the reader and
 * pulls objects until the end object or a failure, and the overloads of show write the lines. The
 * first word of a line names its kind; only and figures filter by that word, so a change of
 * wording in show affects them and the expected lines of the tests.
 */
#include "filters/vector/tests/transcript.h"

#include "codec/streams.h"
#include "filterkit/filter_table.h"
#include "filterkit/open_picture.h"
#include "tests/support/reader_cases.h"

#include <fmt/format.h>

namespace glancer::test {

namespace {

std::string show(Color color)
{
    return fmt::format("#{:02x}{:02x}{:02x}", color.red, color.green, color.blue);
}

std::string show(Point point)
{
    return fmt::format("{},{}", point.x, point.y);
}

// Takes enumerators, bools, numbers and C strings. Numbers go through int, so a fraction is cut
// off: 57.9 is shown as 57. A PointList* is a scalar too, but its own overload is no template and
// is therefore preferred.
template <typename Number>
requires std::is_scalar_v<Number> std::string show(Number value)
{
    if constexpr (std::is_pointer_v<Number>)
        return value;
    else
        return std::to_string(int(value));
}

// Joins the values with single spaces: line("circle", Point{50, 50}, 50) gives "circle 50,50 50".
// The overloads of show for its arguments have to be declared above it, because a later one would
// be found only in the namespace of the argument's type.
std::string line(const auto& first, const auto&... rest)
{
    return (show(first) + ... + (" " + show(rest)));
}

/// A flattened curve is shown by its extent.
std::string show(PointList* list)
{
    // Up to 16 points are listed one by one. From 17 on, only the first point and the corners of
    // the extent are given, so expected lines do not depend on how finely a curve is divided.
    // Either text starts with a space, as the caller puts the kind before it.
    constexpr size_t longestShown = 16;
    const auto points = pointsOf(list);
    if (points.size() > longestShown) {
        // Each result is a pair of whole points, of which only the coordinate compared here is
        // used.
        const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
        const auto [bottom, top] = std::ranges::minmax(points, {}, &Point::y);
        return line(" curve from", points.front(), "within", Point{left.x, bottom.y}, Point{right.x, top.y});
    }
    std::string text;
    for (const Point point : points)
        text += " " + show(point);
    return text;
}

std::string show(RasterBody& raster)
{
    const auto [x0, y0, x1, y1] = raster.bounds;
    std::string text = line("raster", Point{x0, y0}, Point{x1, y1}, Point{raster.width, raster.height},
                            raster.bitsPerPixel, raster.rowOrder == RowOrder::BottomUp ? "up" : "down");
    if (raster.rotation)
        text += line(" turned", raster.rotation);
    // Just the first two colours are shown, so a table that is not empty must have at least two.
    if (const auto colors = colorsOf(raster.colorTable); !colors.empty())
        text += " " + line(colors[0], colors[1]);
    text += ":";
    // Each call fills the buffer with the next row until noRow comes back. This uses up the
    // raster, which is why it is not taken as const, and rows appear in the order of delivery.
    for (Bytes row(raster.bytesPerRow); raster.scanline(&raster, row.data()) != RasterBody::noRow;)
        text += fmt::format(" {:02x}", fmt::join(row, ""));
    return text;
}

std::string show(const TextAttributes& text)
{
    const FaceRecord& face = *text.face;
    // The six style flags are run together as digits: 101000 means bold and underlined.
    return line("font", text.color, Point{text.width, text.height}, "align", text.horizontal, text.vertical, "angle",
                text.angle, +face.name)
           + fmt::format(" {}{}{}{}{}{} ", face.bold, face.italic, face.underline, face.strikeOut, face.outline,
                         face.shadow)
           + line(face.family, face.pitch, face.charSet);
}

std::string show(const EllipseArcBody& arc)
{
    return line(arc.ellipse.centre, arc.ellipse.first, arc.ellipse.second, "from", arc.start, "to", arc.end);
}

// A template, because open and closed arcs are different types with the same members points, form
// and radius.
std::string circularArc(const auto& arc)
{
    return line(arc.points[0], arc.points[1], arc.points[2])
           + (arc.form == ArcForm::Centred ? line(" radius", arc.radius) : "");
}

std::string closure(ArcClosure kind)
{
    return kind == ArcClosure::Pie ? "pie " : "chord ";
}

std::string show(GraphicObject& object)
{
    // Both references are bound whatever the type is, but they are read only in the cases for
    // their own attributes.
    const LineAttributes& pen = object.lineAttributes;
    const FillAttributes& fill = object.fillAttributes;
    switch (object.type) {
    case OT_POLYLINE:
        return (object.polyline.disjoint ? "segments" : "polyline") + show(object.polyline.points);
    case OT_POLYGON:
        return "polygon" + show(object.polygon.points);
    case OT_MARKER:
        return "markers" + show(object.marker.points);
    case OT_RECTANGLE:
        return line("rectangle", object.rectangle.corner, object.rectangle.opposite);
    case OT_CIRCLE:
        return line("circle", object.circle.centre, object.circle.radius);
    case OT_ELLIPSE:
        return line("ellipse", object.ellipse.centre, object.ellipse.first, object.ellipse.second);
    case OT_CIRCLEARC:
        return "arc " + circularArc(object.circleArc);
    case OT_CIRCLEARCCLOSE:
        return closure(object.closedCircleArc.closure) + circularArc(object.closedCircleArc);
    case OT_ELLIPSEARC:
        return "arc " + show(object.ellipseArc);
    case OT_ELLIPSEARCCLOSE:
        return closure(object.closedEllipseArc.closure) + show(object.closedEllipseArc.arc);
    case OT_TEXT:
        // The dots tell that the text is not final.
        return line("text", object.text.position, object.text.text) + (object.text.final ? "" : "...");
    case OT_APPENDTEXT:
        return line("append", object.appendText.text) + (object.appendText.final ? "" : "...");
    case OT_RASTER:
        return show(object.raster);
    case OT_LINEATTR:
        return line("pen", pen.style, pen.width, pen.color)
               + (pen.passThrough[0] || pen.passThrough[1] ? line(" ends", pen.passThrough[0], pen.passThrough[1])
                                                           : "");
    case OT_FILLATTR:
        // Pattern, edge and rule are written only when they are set, which keeps the expected
        // lines of plain fills short.
        return line("fill", fill.style, fill.color) + (fill.pattern ? line(" pattern", fill.pattern) : "")
               + (fill.edgeVisible ? line(" edge", fill.edgeStyle, fill.edgeWidth, fill.edgeColor) : "")
               + (fill.rule == FillRule::EvenOdd   ? " even-odd"
                  : fill.rule == FillRule::NonZero ? " nonzero"
                                                   : "");
    case OT_TEXTATTR:
        return show(object.textAttributes);
    case OT_MARKERATTR:
        return line("marker", object.markerAttributes.kind, object.markerAttributes.size,
                    object.markerAttributes.color);
    case OT_COLORTABLE:
        return line("colors", object.colorTable.firstIndex, object.colorTable.table->count,
                    object.colorTable.table->entries[0]);
    default:
        // A type without a case of its own still gives a line, so an unexpected object shows up in
        // the comparison.
        return line("type", object.type);
    }
}

std::string_view kindOf(std::string_view object)
{
    // Without a space, find gives npos and the whole line is the kind, as for "failed".
    return object.substr(0, object.find(' '));
}

} // namespace

Lines Transcript::only(std::string_view kind) const
{
    Lines lines = objects;
    std::erase_if(lines, [&](const std::string& each) { return kindOf(each) != kind; });
    return lines;
}

Lines Transcript::figures() const
{
    Lines lines = objects;
    // These are the first words that show writes for attributes and colours, and a new attribute
    // has to be added here. Whole words are compared, so "markers", a figure, stays although
    // "marker" goes. "refused" and "failed" stay too, so a test of figures also notices a failure.
    for (const std::string_view kind : {"pen", "fill", "font", "marker", "colors"})
        std::erase_if(lines, [&](const std::string& each) { return kindOf(each) == kind; });
    return lines;
}

Transcript transcribe(std::string_view format, ByteView file, PictureInfo* info, FilterFormatId target)
{
    Transcript transcript{.context = {.targetFormat = target, .pictureInfo = info}};
    // The order of declaration matters: the reader is destroyed first, then the filter it came
    // from, then the stream it reads.
    MemoryStream source({file.begin(), file.end()});
    const Module filter = loadReaderFilter(format);
    const ReaderPtr reader = startReader(filter, source, transcript.context);
    // Null means that the reader did not start or that a call failed. Each object is released at
    // the end of its turn, after its line has been written.
    while (const ObjectPtr object{reader ? reader->get(reader.get()) : nullptr}) {
        if (object->type == OT_END)
            return transcript;
        transcript.objects.push_back(show(*object));
    }
    // Reached only without an end object, so a transcript with neither word as its last line was
    // read to the end.
    transcript.objects.push_back(reader ? "failed" : "refused");
    return transcript;
}

void expectFigures(std::string_view format, ByteView file, const Lines& figures)
{
    // A cut record may still draw what it holds, so only the reading to its end is sure.
    const CaseReader<Lines> reader{.format = std::string(format),
                                   .read = [=](ByteView each) { return transcribe(format, each).figures(); }};
    expectReadings(reader, {{{file.begin(), file.end()}, figures}});
}

} // namespace glancer::test
