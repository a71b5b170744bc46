/*
 * Turns drawing calls into a stream of WPG records, each a type byte, a length and data, in the
 * order of the calls. The attribute setters convert and remember; a draw method first writes those
 * attributes that its object needs and the output does not hold yet, then the object. beginPicture
 * has to come first, because coordinates and sizes are divided by the reduction it fetches. A
 * length precedes its data, so the byte count given to beginRecord must match what is written
 * after it.
 */
#include "filters/vector/color_map.h"
#include "filters/vector/vector_writer.h"
#include "filters/vector/wpg/writer_codes.h"

namespace glancer::wpg {
namespace {

/// The contents of a record of line or marker attributes.
struct Tool {
    int kind = 1, color = 0, size = 1;
    bool operator==(const Tool&) const = default;
};

struct TextStyle {
    int width = 6, height = 10;
    Font font = Font::Times;
    HorizontalAlignment horizontal{};
    VerticalAlignment vertical{};
    int color = 0, degrees = 0;
};

// WPG uses the top bit of a run's count byte to mark a repeated byte, which leaves seven bits for
// a literal count.
constexpr int longestLiteralRun = 127;

// WordPerfect Graphics 1. Lines and the edges of figures share one pen there, so attributes are written only when an
// object needs them.
class WpgWriter final : public VectorWriter {
    TargetFormat targetFormat() const override
    {
        return {WriterTag::Wpg, FilterFormatId::Wpg, PictureClass::Vector, ColorModel::Indexed};
    }

    void beginPicture() override
    {
        constexpr uint8_t wordPerfect = 1, graphicsFile = 0x16, version = 1;

        m_reduction = reduction();
        out().text(signature).u32(prefixBytes).bytes({wordPerfect, graphicsFile, version, 0}).fill(4);
        beginRecord(Record::Start, 6).u8(version).u8(0);
        // Placed relative to x0 and y0 like any other point, so this is the picture's width and
        // height in reduced units.
        writePoint({context->bounds.x1, context->bounds.y1});
        // WordPerfect's own colours are not the kit's greys.
        m_colors.begin(context->colorModel, true);
    }

    void endPicture() override { beginRecord(Record::End, 0); }

    void setColors(int firstIndex, std::span<const Rgb> colors) override { m_colors.adopt(firstIndex, colors); }

    void setLine(const LineAttributes& line) override
    {
        m_line = {lineStyleFor(line.style), m_colors.indexFor(ColorUse::Line, line.color), penWidth(line.width)};
    }

    void setFill(const FillAttributes& fill) override
    {
        m_edge = {lineStyleFor(fill.edgeVisible ? fill.edgeStyle : LineStyle::None),
                  m_colors.indexFor(ColorUse::Edge, fill.edgeColor), penWidth(fill.edgeWidth)};
        m_fillColor = m_colors.indexFor(ColorUse::Fill, fill.color);
        m_fillPattern = fillPatternFor(fill.style, fill.pattern);
        // Set even if nothing changed, whereas the edge is compared with the last pen written.
        m_fillPending = true;
    }

    void setMarker(const MarkerAttributes& marker) override
    {
        m_marker = {markerTypeFor(marker.kind), m_colors.indexFor(ColorUse::Marker, marker.color), length(marker.size)};
    }

    void setText(const TextAttributes& text) override
    {
        // Without a face the font set before stays. The angle comes in tenths of a degree: 455
        // gives 45, and 3600 gives 0.
        m_text = {.width = length(text.width),
                  .height = length(text.height),
                  .font = text.face ? fontFor(*text.face, context->fontAliases) : m_text.font,
                  .horizontal = alignmentFor(text.horizontal),
                  .vertical = alignmentFor(text.vertical),
                  .color = m_colors.indexFor(ColorUse::Text, text.color),
                  .degrees = text.angle / 10 % 360};
        m_textPending = true;
    }

    void drawPolyline(std::span<const Point> points, int disjoint) override
    {
        prepareLine();
        // With disjoint at 1 the points are separate pairs, each a Line record, and an odd last
        // point is dropped: five points give two lines. Exactly two points also become a Line.
        if (disjoint != 1 && points.size() != 2) {
            writePoints(Record::Polyline, points);
            return;
        }
        for (; points.size() >= 2; points = points.subspan(2)) {
            beginRecord(Record::Line, 8);
            writePoint(points[0]);
            writePoint(points[1]);
        }
    }

    void drawPolygon(std::span<const Point> points) override
    {
        prepareFigure();
        writePoints(Record::Polygon, points);
    }

    void drawRectangle(const RectangleBody& rectangle) override
    {
        prepareFigure();
        // The size is taken after placing, so the sides lie where the same points would in other
        // records. The corners may come in any order.
        const Point a = place(rectangle.corner), b = place(rectangle.opposite);
        const Point size = clampedPoint(std::abs(a.x - b.x), std::abs(a.y - b.y));
        beginRecord(Record::Rectangle, 8).u16(std::min(a.x, b.x)).u16(std::min(a.y, b.y)).u16(size.x).u16(size.y);
    }

    void drawCircle(const CircleBody& circle) override
    {
        prepareFigure();
        writeArc(Arc{circle.centre, circle.radius, circle.radius});
    }

    void drawEllipse(const EllipseBody& ellipse) override
    {
        prepareFigure();
        writeArc(arcOf(ellipse));
    }

    void drawCircleArc(const CircleArcBody& body, Closure closure) override
    {
        closure ? prepareFigure() : prepareLine();
        // If the body yields no arc, an open one not given by its centre becomes a line through
        // its points; otherwise nothing is drawn.
        if (const auto arc = arcOf(body))
            writeArc(arc, closure);
        else if (!closure && body.form != ArcForm::Centred)
            writePoints(Record::Polyline, body.points);
    }

    void drawEllipseArc(const EllipseArcBody& body, Closure closure) override
    {
        closure ? prepareFigure() : prepareLine();
        writeArc(arcOf(body), closure);
    }

    void drawMarkers(std::span<const Point> points, bool joined) override
    {
        writeTool(Record::MarkerAttributes, m_writtenMarker, m_marker);
        writePoints(Record::Polymarker, points);
        if (joined) {
            prepareLine();
            writePoints(Record::Polyline, points);
        }
    }

    void drawText(Point position, std::string_view text, bool) override
    {
        // Precedes the test for empty text, so even an empty string writes pending attributes.
        if (std::exchange(m_textPending, false)) {
            beginRecord(Record::TextAttributes, 22).u16(m_text.width).u16(m_text.height).fill(10);
            out().u16(int(m_text.font)).u8(0).u8(int(m_text.horizontal)).u8(int(m_text.vertical));
            out().u8(m_text.color).u16(m_text.degrees);
        }
        if (text.empty())
            return;
        const auto count = narrow<int16_t>(text.size());
        beginRecord(Record::Text, 6 + count).u16(count);
        writePoint(position);
        out().text(text);
    }

    void drawImage(const RasterBody& placement, Image& image) override
    {
        image.reduceToPalette(true);
        require(image.bitsPerPixel() <= 8 && !image.palette().empty(), "the image has no colour table");
        // The bitmap record holds indices without colours, so it is written while the image's
        // palette is on loan to the colour map.
        m_colors.lendTo(image.palette(), [&] { writeBitmap(placement.bounds, image); });
    }

    void writeBitmap(Bounds bounds, const Image& image)
    {
        // Pixels per inch along one side: 300 pixels over twice unitsPerInch give 150. A side
        // reduced to 0 counts as 1, and a mirrored one loses its sign.
        const auto resolution = [](int pixels, int extent) {
            return std::min(std::abs(rounded(double(pixels) * unitsPerInch / (extent ? extent : 1))), INT16_MAX);
        };
        const int depth = image.bitsPerPixel() == 1 ? 1 : 8;
        Bytes row(packedRowBytes(image.width(), depth));
        // Rounded up, as writeLiteralRuns will split the row: 300 bytes make runs of 127, 127 and
        // 46, each with a count byte, so 303 bytes go into the record's length.
        const int64_t runs = (std::ssize(row) + longestLiteralRun - 1) / longestLiteralRun;

        beginRecord(Record::PlacedBitmap, 20 + image.height() * (std::ssize(row) + runs)).u16(0);
        writePoint({bounds.x0, bounds.y0});
        writePoint({bounds.x1, bounds.y1});
        out().u16(image.width()).u16(image.height()).u16(depth);
        out().u16(resolution(image.width(), length(bounds.x1 - bounds.x0)));
        out().u16(resolution(image.height(), length(bounds.y1 - bounds.y0)));
        for (int y = 0; y < image.height(); ++y) {
            reportProgress();
            // A four-bit pixel gets a byte of its own; other depths are copied byte for byte.
            for (int x = 0; x < std::ssize(row); ++x)
                row[x] = image.bitsPerPixel() == 4 ? pixelIndex(image.row(y), x, 4) : image.row(y)[x];
            writeLiteralRuns(row);
        }
    }

    void writeLiteralRuns(ByteView row)
    {
        while (!row.empty()) {
            const ByteView run = row.first(std::min<size_t>(row.size(), longestLiteralRun));
            out().u8(std::ssize(run)).bytes(run);
            row = row.subspan(run.size());
        }
    }

    void prepareLine()
    {
        // After a line whose pen differs from the edge, the next figure writes its fill again too.
        m_fillPending |= m_line != m_edge;
        writeTool(Record::LineAttributes, m_writtenPen, m_line);
    }

    void prepareFigure()
    {
        if (std::exchange(m_fillPending, false))
            beginRecord(Record::FillAttributes, 2).u8(m_fillPattern).u8(m_fillColor);
        writeTool(Record::LineAttributes, m_writtenPen, m_edge);
    }

    void writeTool(Record record, std::optional<Tool>& written, const Tool& wanted)
    {
        // An empty optional equals no tool, so the first use always writes its attributes.
        if (std::exchange(written, wanted) != wanted)
            beginRecord(record, 4).u8(wanted.kind).u8(wanted.color).u16(wanted.size);
    }

    void writeArc(const std::optional<Arc>& arc, Closure closure = {})
    {
        using enum EllipseClosure;
        if (!arc)
            return;
        beginRecord(Record::Ellipse, 16);
        writePoint(arc->centre);
        out().u16(length(arc->xRadius)).u16(length(arc->yRadius));
        out().u16(rounded(arc->rotation)).u16(rounded(arc->start)).u16(rounded(arc->end));
        out().u16(int(!closure ? Open : closure == ArcClosure::Pie ? Pie : Chord));
    }

    // Called back by m_colors and writes straight to the output, so no colour may be requested
    // between a record's header and the end of its data.
    void writeColorMap(int firstIndex, std::span<const Rgb> colors)
    {
        beginRecord(Record::ColorMap, 4 + 3 * std::ssize(colors)).u16(firstIndex).u16(std::ssize(colors));
        for (const Rgb color : colors)
            out().bytes({color.red, color.green, color.blue});
    }

    void writePoints(Record record, std::span<const Point> points)
    {
        beginRecord(record, 2 + 4 * std::ssize(points)).u16(std::ssize(points));
        for (const Point point : points)
            writePoint(point);
    }

    void writePoint(Point point)
    {
        const auto [x, y] = place(point);
        out().u16(x).u16(y);
    }

    // Takes the shortest of three forms: a byte, longLength and a word, or longLength and two
    // words with the flagged high one first. For 100000, or 0x186A0, those are 1 with the flag,
    // then 0x86A0. INT16_MAX itself already needs two words.
    ByteWriter& beginRecord(Record record, int64_t dataBytes)
    {
        out().u8(int(record));
        if (dataBytes < longLength)
            return out().u8(dataBytes);
        out().u8(longLength);
        if (dataBytes >= INT16_MAX)
            out().u16(hugeLengthFlag | narrow<int32_t>(dataBytes) >> 16);
        return out().u16(dataBytes);
    }

    int length(int value) const { return value / m_reduction; }

    /// Other programs draw nothing of a pen 0 wide, which the kit's other formats draw as thin as can be.
    int penWidth(int width) const { return std::max(length(width), 1); }

    Point place(Point point) const
    {
        return clampedPoint(length(point.x - context->bounds.x0), length(point.y - context->bounds.y0));
    }

    ColorMap m_colors{[this](int firstIndex, std::span<const Rgb> colors) { writeColorMap(firstIndex, colors); }};
    int m_reduction = 1;
    Tool m_line, m_edge, m_marker{.kind = 0};
    // What the output holds now; lines and edges share the pen.
    std::optional<Tool> m_writtenPen, m_writtenMarker;
    int m_fillPattern = 1, m_fillColor = 0;
    TextStyle m_text;
    // True at first, so the defaults are written too.
    bool m_fillPending = true, m_textPending = true;
};

} // namespace
} // namespace glancer::wpg

GLANCER_WRITER_ENTRIES(glancer::wpg::WpgWriter, WPG)
