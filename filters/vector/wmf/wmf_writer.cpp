/*
 * Turns a vector picture's drawing calls into the records of a Windows metafile. beginPicture must
 * come first, because it creates the record writer and fixes the scale that the coordinate helpers
 * use; endPicture finishes the records. Line, fill and marker attributes are stored and become
 * pens and brushes when a shape is drawn, whereas text attributes and a changed fill rule are
 * written at once. Shapes pass through place() and length(), which turn the y axis over and shrink
 * values, and what a record cannot express, such as a rotated ellipse, is flattened into points.
 */
#include "codec/wmf_writer.h"

#include "codec/dib.h"
#include "filters/vector/code_tables.h"
#include "filters/vector/vector_writer.h"
#include "filters/vector/wmf/poly_fill_mode.h"
#include "platform/text.h"

#include <cmath>

namespace glancer::wmf {
namespace {

/// In twips, or in coarser units when the picture is too large for those.
Placement placementOf(double width, double height)
{
    constexpr double twipsPerInch = 1440;
    const double longerSide = std::max({std::abs(width), std::abs(height), 1.0});
    // Coordinates have 16 bits, so a long side makes the units coarser. Ten inches keep 1440 units
    // an inch and reach 14400; for 40 inches the quotient is about 819, which gives 32760, just
    // within 32767.
    const int unitsPerInch = narrow<int>(std::clamp(INT16_MAX / longerSide, 1.0, twipsPerInch));
    const auto units = [&](double inches) { return narrow<int16_t>(std::abs(inches) * unitsPerInch); };
    return {{0, 0, units(width), units(height)}, unitsPerInch};
}

PenStyle penStyleFor(LineStyle style)
{
    using enum PenStyle;
    return lookUp({Null, Solid, Dash, Dot, DashDot, DashDotDot, DashDotDot}, style, Solid);
}

// Left and top are zero bits in the Windows flags, so Top and Cap add nothing. Whatever is neither
// these nor Bottom, Half included, goes to the baseline.
int alignmentFor(const TextAttributes& text)
{
    using enum VerticalAlignment;
    const int horizontal = isCentred(text.horizontal)                      ? AlignCentre
                           : text.horizontal == HorizontalAlignment::Right ? AlignRight
                                                                           : 0;
    if (text.vertical == Top || text.vertical == Cap)
        return horizontal;
    return horizontal | (text.vertical == Bottom ? AlignBottom : AlignBaseline);
}

CharSet charSetFor(FontCharSet charSet)
{
    using enum CharSet;
    return lookUp({Default, Ansi, Oem, Symbol}, charSet, Default);
}

int pitchAndFamilyOf(const FaceRecord& face)
{
    return int(knownOrZero(face.family, FontFamily::Decorative)) << familyShift
           | int(knownOrZero(face.pitch, FontPitch::Variable));
}

// A Windows metafile, whose y axis runs downward. It is placeable unless the caller has asked for a plain one.
class WmfWriter final : public VectorWriter {
    TargetFormat targetFormat() const override
    {
        return {WriterTag::Wmf, FilterFormatId::Wmf, PictureClass::Vector, ColorModel::Rgb};
    }

    void beginPicture() override
    {
        m_colors = ColorResolver(context->colorModel);
        m_reduction = reduction();
        const bool plain = presetFormat() == FilterFormatId::Wmf;
        m_records.emplace(out(), plain ? std::nullopt : std::optional(placementOf(context->width, context->height)));

        const auto [x0, y0, x1, y1] = context->bounds;
        // Parameters of these records run backwards, y before x. The vertical origin is 0 because
        // place() measures down from y1, while x is never shifted and so needs its origin here.
        m_records->words(Function::SetWindowOrg, {0, length(x0)});
        m_records->words(Function::SetWindowExt, {length(y1 - y0), length(x1 - x0)});
        m_records->select(Pen{});
        m_records->select(Brush{});
        // An opaque background would paint the gaps of dashed lines and hatches and the cells
        // behind text.
        m_records->words(Function::SetBkMode, {int(BackgroundMode::Transparent)});
    }

    void endPicture() override { m_records->finish(); }

    void setLine(const LineAttributes& line) override { m_line = line; }
    void setFill(const FillAttributes& fill) override
    {
        m_fill = fill;
        // Usual leaves the current mode alone. Otherwise a record is written only on a change:
        // NonZero, NonZero, EvenOdd from the start gives Winding once and Alternate once.
        const PolyFillMode mode = fill.rule == FillRule::NonZero ? PolyFillMode::Winding : PolyFillMode::Alternate;
        if (fill.rule != FillRule::Usual && std::exchange(m_fillMode, mode) != mode)
            m_records->words(Function::SetPolyFillMode, {int(mode)});
    }
    void setMarker(const MarkerAttributes& marker) override { m_marker = marker; }
    void setColors(int firstIndex, std::span<const Rgb> colors) override { m_colors.define(firstIndex, colors); }

    void setText(const TextAttributes& text) override
    {
        // The fields before the name take 18 bytes: five words for height, width, two angles and
        // weight, then eight single bytes.
        constexpr int bytesBeforeName = 18, outputPrecision = 7, clipPrecision = 0, proofQuality = 2;

        m_textColor = text.color;
        writeTextColor();
        m_records->words(Function::SetTextAlign, {alignmentFor(text)});

        const FaceRecord face = text.face ? *text.face : FaceRecord{};
        const std::string_view name = fieldText(face.name).substr(0, sizeof face.name - 1);
        // The zero that ends the name is counted, then the size is made even, since records are
        // measured in 16-bit words. Arial takes 6 bytes, and a name of six letters takes 8.
        const int64_t nameBytes = roundUp(std::ssize(name) + 1, 2);
        m_records->begin(Function::CreateFontIndirect, bytesBeforeName + nameBytes);
        // A width of 0 lets Windows choose it from the height. The angle goes out twice, for the
        // line of text and for its letters, so that both turn together.
        out().u16(length(characterHeight(text))).u16(0).u16(text.angle).u16(text.angle);
        out().u16(face.bold ? boldWeight : normalWeight);
        out().u8(face.italic != 0).u8(face.underline != 0).u8(face.strikeOut != 0).u8(int(charSetFor(face.charSet)));
        out().u8(outputPrecision).u8(clipPrecision).u8(proofQuality).u8(pitchAndFamilyOf(face));
        out().text(name).fill(nameBytes - name.size());
        m_records->selectCreated();
    }

    void drawPolyline(std::span<const Point> points, int disjoint) override
    {
        selectTools(std::nullopt);
        if (disjoint == 1)
            writeSegments(points);
        else
            writePoints(Function::Polyline, points);
    }

    void drawPolygon(std::span<const Point> points) override
    {
        selectFigureTools();
        writePoints(Function::Polygon, points);
    }

    void drawRectangle(const RectangleBody& rectangle) override
    {
        selectFigureTools();
        writeRectangle(rectangle.corner, rectangle.opposite);
    }

    void drawCircle(const CircleBody& circle) override
    {
        selectFigureTools();
        writeEllipse(circle.centre, circle.radius, circle.radius);
    }

    void drawEllipse(const EllipseBody& body) override
    {
        const auto arc = arcOf(body);
        if (!arc)
            return;
        selectFigureTools();
        // The Ellipse record knows no rotation, so an ellipse that is still rotated after
        // straightening is written as a polygon.
        if (const Arc ellipse = straightened(*arc); ellipse.rotation == 0)
            writeEllipse(ellipse.centre, ellipse.xRadius, ellipse.yRadius);
        else
            writePoints(Function::Polygon, flatten(ellipse));
    }

    void drawCircleArc(const CircleArcBody& body, Closure closure) override
    {
        // When the points define no arc, an open figure falls back to a line through them. The
        // centred form is left out, because its points include the centre, which is not on the
        // curve.
        if (const auto arc = arcOf(body))
            drawArc(*arc, closure);
        else if (!closure && body.form != ArcForm::Centred)
            drawPolyline(body.points, false);
    }

    void drawEllipseArc(const EllipseArcBody& body, Closure closure) override
    {
        if (const auto arc = arcOf(body))
            drawArc(*arc, closure);
    }

    void drawText(Point position, std::string_view text, bool) override
    {
        if (text.empty())
            return;
        // The colour table may have changed since setText, so the colour is resolved again and
        // compared with the one last written.
        if (m_colors.resolve(m_textColor) != m_writtenTextColor)
            writeTextColor();
        m_records->textOut(place(position), text);
    }

    void drawMarkers(std::span<const Point> points, bool joined) override
    {
        for (const Point centre : points) {
            if (const auto outline = markerOutline(m_marker, centre))
                drawMarker(centre, *outline);
        }
        // The joining line comes last and lies over the markers; drawPolyline selects the line's
        // pen again, which the markers replaced.
        if (joined)
            drawPolyline(points, false);
    }

    void drawImage(const RasterBody& placement, Image& image) override
    {
        constexpr int leadingBytes = 22, rgbUsage = 0;

        if (!std::exchange(m_stretchModeSet, true))
            m_records->words(Function::SetStretchBltMode, {int(StretchMode::ColorOnColor)});

        // The header does not count the colours, so there must be as many as a pixel can index.
        const DibHeader header{.width = image.width(), .bitCount = image.bitsPerPixel()};
        std::vector<Rgb> palette = image.palette();
        // An image of 4 bits with 10 colours therefore gets 16 entries, or 64 bytes.
        palette.resize(header.indexableColors());

        const Point from = place(placement.origin), to = place({placement.bounds.x1, placement.bounds.y0});
        const Point size = clampedPoint(to.x - from.x, to.y - from.y);
        // The size is announced before the data, so it must equal what follows: 22 bytes of
        // parameters, the header, 4 bytes a colour, and the stored rows.
        m_records->begin(Function::StretchDiBits, leadingBytes + header.size + 4 * std::ssize(palette)
                                                      + image.height() * header.storedRowBytes());
        out().u32(sourceCopy).u16(rgbUsage).u16(image.height()).u16(image.width()).u16(0).u16(0);
        out().u16(size.y).u16(size.x).u16(from.y).u16(from.x);
        out().u32(header.size).u32(image.width()).u32(image.height()).u16(1).u16(header.bitCount).fill(24);
        for (const Rgb color : palette)
            out().bytes({color.blue, color.green, color.red, 0});
        // A bitmap with a positive height stores its bottom row first.
        for (int y = image.height() - 1; y >= 0; --y) {
            reportProgress();
            writeDibRow(out(), image.row(y), image.width(), image.bitsPerPixel());
        }
    }

    void drawArc(const Arc& arc, Closure closure)
    {
        selectTools(closure);
        // Arc, Chord and Pie records have no rotation either, so points stand in. For a pie the
        // centre is added, and closing the polygon draws both radii.
        if (arc.rotation != 0) {
            Points points = flatten(arc);
            if (closure == ArcClosure::Pie)
                points.push_back(arc.centre);
            writePoints(closure ? Function::Polygon : Function::Polyline, points);
            return;
        }
        const auto [x, y] = place(arc.centre);
        const int rx = length(arc.xRadius), ry = length(arc.yRadius);
        const double start = rounded(arc.start) * radiansPerDegree, end = rounded(arc.end) * radiansPerDegree;
        const Function function = !closure                     ? Function::Arc
                                  : closure == ArcClosure::Pie ? Function::Pie
                                                               : Function::Chord;
        // The order is end, start, then the box as bottom, right, top, left. With centre 100,100
        // and radii 50, an arc from 0 to 90 degrees starts at 150,100 and ends at 100,50; the sine
        // is subtracted because y runs downward.
        m_records->words(function, {y - rounded(ry * std::sin(end)), x + rounded(rx * std::cos(end)),
                                    y - rounded(ry * std::sin(start)), x + rounded(rx * std::cos(start)), y + ry,
                                    x + rx, y - ry, x - rx});
    }

    void drawMarker(Point centre, const MarkerOutline& outline)
    {
        using enum MarkerOutline::Form;
        const Rgb color = m_colors.resolve(m_marker.color);
        const bool solid = outline.form == Disc || outline.form == Polygon;
        // Filled forms get no outline and hollow ones no filling. The marker's tools stay selected
        // afterwards, which is why other shapes select their own before drawing.
        m_records->select(Pen{solid ? PenStyle::Null : PenStyle::Solid, 1, color});
        if (outline.form != Strokes)
            m_records->select(Brush{solid ? BrushStyle::Solid : BrushStyle::Null, color});

        if (outline.form == Strokes)
            writeSegments(outline.points);
        else if (m_marker.kind == MarkerKind::Square)
            writeRectangle(outline.points[0], outline.points[2]);
        else if (outline.form == Polygon)
            writePoints(Function::Polygon, outline.points);
        else
            writeEllipse(centre, outline.radius, outline.radius);
    }

    void selectTools(Closure closure)
    {
        if (closure)
            selectFigureTools();
        else
            m_records->select(Pen{penStyleFor(m_line.style), length(m_line.width), m_colors.resolve(m_line.color)});
    }

    void selectFigureTools()
    {
        m_records->select(Pen{m_fill.edgeVisible ? penStyleFor(m_fill.edgeStyle) : PenStyle::Null,
                              length(m_fill.edgeWidth), m_colors.resolve(m_fill.edgeColor)});
        m_records->select(fillBrush());
    }

    Brush fillBrush() const
    {
        using enum Hatch;
        constexpr Hatch hatches[] = {Horizontal, Vertical, Rising, Falling, Cross, DiagonalCross};

        // A shade is a share of black, in percent.
        constexpr double levelsPerPercent = 2.55;

        const Rgb color = m_colors.resolve(m_fill.color);
        // The fill colour plays no part in a shade. 40 percent takes entry 255 - 102 = 153, and
        // 100 percent entry 0.
        if (m_fill.style == FillStyle::Shade)
            return {BrushStyle::Solid, greyTable[int(UINT8_MAX - shadePercent(m_fill) * levelsPerPercent)]};
        if (m_fill.style >= FillStyle::Horizontal && m_fill.style <= FillStyle::DiagonalCross)
            return {BrushStyle::Hatched, color, hatches[hatchNumber(m_fill.style) - 1]};
        return {isFilled(m_fill) ? BrushStyle::Solid : BrushStyle::Null, color};
    }

    void writeTextColor()
    {
        m_writtenTextColor = m_colors.resolve(m_textColor);
        m_records->color(Function::SetTextColor, m_writtenTextColor);
    }

    void writePoints(Function function, std::span<const Point> points)
    {
        Points placed(points.size());
        std::ranges::transform(points, placed.begin(), [this](Point point) { return place(point); });
        m_records->points(function, placed);
    }

    void writeSegments(std::span<const Point> ends)
    {
        // Each pair becomes a polyline of its own, so five points give two segments and the last
        // point is dropped.
        for (; ends.size() >= 2; ends = ends.subspan(2))
            writePoints(Function::Polyline, ends.first(2));
    }

    void writeRectangle(Point corner, Point opposite)
    {
        const Point from = place(corner), to = place(opposite);
        m_records->words(Function::Rectangle, {from.y, from.x, to.y, to.x});
    }

    void writeEllipse(Point centre, int xRadius, int yRadius)
    {
        const auto [x, y] = place(centre);
        const int rx = length(xRadius), ry = length(yRadius);
        m_records->words(Function::Ellipse, {y + ry, x - rx, y - ry, x + rx});
    }

    int length(int value) const { return value / m_reduction; }
    // With y1 at 1000 and a reduction of 2, a y of 200 lands at 400, and y1 itself at 0.
    Point place(Point point) const { return clampedPoint(length(point.x), length(context->bounds.y1 - point.y)); }

    std::optional<RecordWriter> m_records;
    ColorResolver m_colors;
    int m_reduction = 1;
    LineAttributes m_line{.style = LineStyle::Solid, .width = 1};
    FillAttributes m_fill{
        .edgeStyle = LineStyle::Solid, .edgeWidth = 1, .edgeVisible = true, .style = FillStyle::Solid};
    MarkerAttributes m_marker{.kind = MarkerKind::Asterisk, .size = 1};
    Color m_textColor{};
    // Black text and the alternate fill mode are what Windows starts with, so the first
    // comparisons hold before either record is written.
    Rgb m_writtenTextColor = black;
    PolyFillMode m_fillMode = PolyFillMode::Alternate;
    bool m_stretchModeSet = false;
};

} // namespace
} // namespace glancer::wmf

GLANCER_WRITER_ENTRIES(glancer::wmf::WmfWriter, WMF)
