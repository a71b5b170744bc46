/*
 * Recognises a Harvard Graphics file by its first four bytes and passes it on to the drawing
 * function for its kind. Also holds the readers of points, boxes and record heads, and the choice
 * of colours and brushes, that the drawing functions share. The input moves on as these read, so
 * their calls have to follow the order of the file.
 */
#include "engines/vector/harvard/harvard.h"

#include "codec/wpg.h"

namespace glancer::harvard {

std::optional<Kind> kindOf(std::string_view signature)
{
    // The place in this list becomes the Kind, so it has to keep the order of that enum.
    constexpr std::string_view signatures[] = {"HGB3", "Falc", "smbl"};
    const auto* found = std::ranges::find(signatures, signature);
    return found != std::end(signatures) ? std::optional(Kind(found - signatures)) : std::nullopt;
}

void convertFile(ByteReader& in, int symbolIndex, sgif::Writer& out, const engine::Trace& trace)
{
    const std::string signature = in.text(signatureBytes);
    const std::optional<Kind> kind = kindOf(signature);
    require(kind.has_value(), "not a Harvard Graphics file");
    trace("SIGNATURE = {}\nselected symIndex = {}\n", signature, symbolIndex);
    if (kind == Kind::Presentation3)
        drawPresentation(in, out, trace);
    else if (kind == Kind::Chart2)
        drawChart(in, out, trace);
    else
        drawSymbol(in, symbolIndex, out, trace);
}

RecordHead readRecordHead(ByteReader& in, const engine::Trace& trace)
{
    // The last record of a file may lack its length.
    const RecordHead head{in.u16(), in.atEnd() ? 0 : in.u16()};
    trace("OpCode = {}\tLength = {}\n", head.op, head.length);
    return head;
}

Point readPoint(ByteReader& in)
{
    // Braces fix the order of the reads, x before y, which the arguments of an ordinary call would
    // not.
    return {in.i16(), in.i16()};
}

Points readPoints(ByteReader& in, int count)
{
    ByteReader list = in.record(4 * count);
    Points points(count);
    for (Point& point : points)
        point = readPoint(list);
    return points;
}

Bounds readBox(ByteReader& in, const engine::Trace& trace)
{
    const Bounds box{in.i16(), in.i16(), in.i16(), in.i16()};
    trace("bounding Box: ({}, {}) ({}, {})\n", box.x0, box.y0, box.x1, box.y1);
    return box;
}

/// Like other programs of its day, it starts from the display adapter's own colours.
Rgb paletteColor(int index)
{
    // Just the low byte of the index counts, so -1 picks 255 and 256 picks 0.
    return wpg::defaultPalette[uint8_t(index)];
}

sgif::Brush brushOf(int pattern, Rgb color)
{
    constexpr int hatches[] = {0, 194, 175, 172, 191, 191, 178, 188, 193, 190, 171};
    constexpr int otherHatch = 191;
    if (pattern == solidPattern || pattern == hollowPattern)
        return {pattern == solidPattern ? cgm::InteriorStyle::Solid : cgm::InteriorStyle::Empty, 1, color};
    // A negative pattern becomes a huge size_t and so gets the other hatch, as 12 does; pattern 2
    // gets 175.
    return {cgm::InteriorStyle::Hatch, size_t(pattern) < std::size(hatches) ? hatches[pattern] : otherHatch, color};
}

} // namespace glancer::harvard
