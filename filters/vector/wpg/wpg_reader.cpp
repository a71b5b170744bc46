/*
 * Reads the records of a WordPerfect graphic of version 1 and replays them as shapes, texts and
 * bitmaps of a drawing. readHeader finds the first record after the start record, rewind returns
 * there with default attributes, and each readRecord call then handles one record. nextRecord puts
 * a record's data into m_data, and the shape readers take their fields from there. State passes
 * between records through the drawing's attributes and palette, and through m_textCentre, which a
 * formatted text leaves for the plain text after it.
 */
#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/reading/wpg_file.h"
#include "filters/vector/wpg/wpg_attributes.h"

#include <cmath>
#include <numbers>

namespace glancer::wpg {
namespace {

Point pointAt(Point centre, int radius, int degrees)
{
    const double angle = degrees * (std::numbers::pi / 180);
    return clampedPoint(centre.x + rounded(radius * std::cos(angle)), centre.y + rounded(radius * std::sin(angle)));
}

/// Unpacks a bitmap's rows, each of which is runs and literal bytes, or repeats the one before.
class RowDecoder {
public:
    void read(ByteReader& in, std::span<uint8_t> row)
    {
        m_row.resize(row.size());
        if (m_repeats > 0)
            --m_repeats;
        else
            decode(in);
        std::ranges::copy(m_row, row.begin());
    }

private:
    void decode(ByteReader& in)
    {
        constexpr uint8_t runFlag = 0x80;
        for (std::span<uint8_t> rest = m_row; !rest.empty();) {
            const uint8_t code = in.u8();
            // A zero code keeps m_row as it stands: 0, 3 repeats it for this row and two more. In
            // the middle of a row, only the rest comes from the row before.
            if (code == 0) {
                m_repeats = in.u8() - 1;
                return;
            }
            size_t count = code & ~runFlag;
            if (code & runFlag) {
                // The low seven bits are the count: 0x85 0x3C gives five bytes of 0x3C. A count of
                // 0 means bytes of 0xFF with the true count next, so the value must be chosen
                // before count is replaced.
                const uint8_t value = count ? in.u8() : 0xFF;
                count = count ? count : in.u8();
                std::fill_n(rest.begin(), std::min(count, rest.size()), value);
            } else {
                // All literal bytes are consumed, even those beyond the row's end, so that the
                // next code is found; a surplus does not carry over into the next row.
                std::copy_n(in.take(count).begin(), std::min(count, rest.size()), rest.begin());
            }
            rest = rest.subspan(std::min(count, rest.size()));
        }
    }

    Bytes m_row;
    int m_repeats = 0;
};

// WordPerfect Graphics 1: records of a type and a length, in indexed colours.
class WpgReader final : public VectorReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        in.seek(readPrefix(in).value_or(0));
        require(nextRecord(in) == Record::Start, "not a WordPerfect graphic");
        m_firstRecord = in.position();
        m_data.skip(2); // version, flags
        return vectorHeader(ReaderTag::Wpg, FilterFormatId::Wpg, ColorModel::Indexed,
                            {0, 0, m_data.i16(), m_data.i16()}, unitsPerInch, unitsPerInch);
    }

    void rewind(ByteReader& in) override
    {
        in.seek(m_firstRecord);
        setDefaultAttributes(drawing());
        // A centre left from an earlier pass would otherwise move the first plain text.
        m_textCentre.reset();
    }

    Record nextRecord(ByteReader& in)
    {
        const auto type = in.atEnd() ? Record::End : Record(in.u8());
        const std::optional<int64_t> length = readVariableNumber(in);
        m_data = recordData(in, length.value_or(0));
        // A cut record of the two kinds below ends the picture, while other kinds are still passed
        // on with the data there is. Without a length the next record cannot be found, so that
        // ends it too.
        const bool cutShort = m_data.size() != length;
        const bool dispensable = type == Record::CurvedPolyline || type == Record::FormattedText;
        return !length || (cutShort && dispensable) ? Record::End : type;
    }

    void readRecord(ByteReader& file) override
    {
        // This refers to m_data, which nextRecord fills in the switch condition, before any case
        // reads from it.
        ByteReader& in = m_data;
        switch (nextRecord(file)) {
        case Record::FillAttributes:
            return readFillAttributes(in, drawing());
        case Record::LineAttributes:
            return readLineAttributes(in, drawing());
        case Record::MarkerAttributes:
            return readMarkerAttributes(in, drawing());
        case Record::TextAttributes:
            return readTextAttributes(in, drawing());
        case Record::ColorMap:
            return readColorMap(in, drawing());
        case Record::Polymarker:
            return drawing().drawMarkers(readPoints(in, in.u16()));
        case Record::Line:
            return drawing().drawPolyline(readPoints(in, 2));
        case Record::Polyline:
            return drawing().drawPolyline(readPoints(in, in.u16()));
        case Record::Polygon:
            return drawing().drawPolygon(readPoints(in, in.u16()));
        case Record::CurvedPolyline:
            return readCurve(in);
        case Record::Rectangle:
            return readRectangle(in);
        case Record::Ellipse:
            return readEllipse(in);
        case Record::Text:
            return readText(in);
        case Record::FormattedText:
            return readBoxedText(in);
        case Record::Bitmap:
            return drawing().add(readBitmap(in, context->bounds, RowOrder::TopDown, black));
        case Record::PlacedBitmap:
            return readPlacedBitmap(in);
        case Record::End:
            file.seek(file.size());
            return drawing().end();
        default:
            return;
        }
    }

    /// A record of the newer kinds may be followed by older ones that draw the same.
    static bool hasReplacement(ByteReader& in) { return in.u32() != 0; }

    void readCurve(ByteReader& in)
    {
        if (hasReplacement(in))
            return;
        if (const Points points = flattenCurve(readPoints(in, in.u16())); !points.empty())
            drawing().drawPolyline(points);
    }

    void readRectangle(ByteReader& in)
    {
        const Point corner = readPoint(in);
        const Point size = readPoint(in);
        drawing().drawRectangle(corner, clampedPoint(corner.x + size.x, corner.y + size.y));
    }

    void readEllipse(ByteReader& in)
    {
        const Point centre = readPoint(in);
        const auto radius = [&] {
            const int16_t stored = in.i16();
            return stored ? stored : int16_t(1);
        };
        const int16_t xRadius = radius();
        const int16_t yRadius = radius();
        const int rotation = in.u16() % 360;
        const int start = in.u16() % 360;
        const int end = in.u16() % 360;
        Drawing::Closure closure;
        if (const int flags = in.u16())
            closure = flags & int(EllipseClosure::Pie) ? ArcClosure::Pie : ArcClosure::Chord;

        // Equal angles mean the whole outline, also 0 and 360, which the remainder has made equal;
        // the closure is then unused.
        if (start == end && xRadius == yRadius)
            return drawing().drawCircle({centre, xRadius});
        if (start == end)
            return drawing().drawEllipse(wholeEllipse(centre, xRadius, yRadius, rotation));

        // Angles count from the rotated axis: a rotation of 30 with 0 to 90 gives directions 30
        // and 120. Both points lie on a circle of the x radius, even when the figure is an
        // ellipse.
        const Point from = pointAt(centre, xRadius, (rotation + start) % 360);
        const Point to = pointAt(centre, xRadius, (rotation + end) % 360);
        const EllipseBody ellipse{centre, pointAt(centre, xRadius, rotation), pointAt(centre, yRadius, rotation + 90)};
        if (xRadius == yRadius)
            drawing().drawArc(CircleArcBody{ArcForm::Centred, {centre, from, to}, xRadius}, closure);
        else
            drawing().drawArc(EllipseArcBody{ellipse, from, to}, closure);
    }

    static EllipseBody wholeEllipse(Point centre, int xRadius, int yRadius, int rotation)
    {
        if (rotation % 180 == 0)
            return {centre, pointAt(centre, xRadius, 0), pointAt(centre, yRadius, 90)};
        // A diameter may be named by either end, so a rotation of 270 is taken as 90, with the
        // other axis at 0; 30 gives 30 and -60.
        const int first = rotation % 90 == 0 ? 90 : rotation;
        return {centre, pointAt(centre, xRadius, first), pointAt(centre, yRadius, first - 90)};
    }

    void centreText()
    {
        drawing().text->horizontal = ::HorizontalAlignment::Centre;
        drawing().text->vertical = ::VerticalAlignment::Half;
    }

    void readText(ByteReader& in)
    {
        const int length = in.u16();
        Point position = readPoint(in);
        if (const auto centre = std::exchange(m_textCentre, std::nullopt)) {
            position = *centre;
            centreText();
        }
        drawing().drawText(position, asText(in.takeSome(length)));
    }

    void readBoxedText(ByteReader& in)
    {
        constexpr int textOffset = 21;
        const bool replaced = hasReplacement(in);
        const int angle = in.i16();
        in.skip(2);
        const Point corner = readPoint(in);
        const Point opposite = readPoint(in);
        // The sums are formed as int, so 30000 and 32000 give 31000 without overflow.
        const Point centre{int16_t((corner.x + opposite.x) / 2), int16_t((corner.y + opposite.y) / 2)};
        if (replaced) {
            m_textCentre = centre;
            return;
        }
        centreText();
        drawing().text->angle = tenthsOfDegree(angle);
        // The fields so far take 16 bytes; the text begins at byte 21 of the record's data.
        in.takeSome(textOffset - in.position());
        if (const auto text = readFormattedText(in, *drawing().text))
            drawing().drawText(centre, *text);
    }

    void readPlacedBitmap(ByteReader& in)
    {
        constexpr int mirroredHalfTurn = 0x8000 | 180;
        constexpr int flipFlag = 0x2000;
        int rotation = in.u16();
        // Mirroring and a half turn together equal a flip from top to bottom, which reversing the
        // rows achieves without rotation.
        if (rotation == mirroredHalfTurn)
            rotation = flipFlag;
        const Bounds bounds{in.i16(), in.i16(), in.i16(), in.i16()};
        ObjectPtr raster = readBitmap(in, bounds, rotation & flipFlag ? RowOrder::BottomUp : RowOrder::TopDown, white);
        // The flag must go before the remainder: 0x2000 with 90 degrees is 8282, which would leave
        // 2.
        raster->raster.rotation = int16_t((rotation & ~flipFlag) % 360);
        drawing().add(std::move(raster));
    }

    ObjectPtr readBitmap(ByteReader& in, Bounds bounds, RowOrder order, Rgb firstOfTwoColors)
    {
        const Point size = readPoint(in);
        const int bits = in.u16();
        in.skip(4); // resolution
        require(bits <= 8, "the bitmap's depth is not supported");
        // Uses the palette as it stands now, so a colour map counts only if it came before the
        // bitmap.
        RasterLayout layout = bitmapLayout(size.x, size.y, bits, drawing().palette());
        layout.rowOrder = order;
        makeBlackAndWhite(layout, firstOfTwoColors);
        // The decoder lives in the callback, because repeats span rows, and the callback refers to
        // m_data, so the rows must be fetched before nextRecord replaces that.
        return makeBitmap(
            layout, bounds, [&in, rows = RowDecoder()](std::span<uint8_t> row) mutable { rows.read(in, row); },
            RowNumbers::AsDelivered);
    }

    int64_t m_firstRecord = 0;
    ByteReader m_data;
    /// Of the box of a formatted text, for the plain text that replaces it.
    std::optional<Point> m_textCentre;
};

} // namespace
} // namespace glancer::wpg

GLANCER_READER_ENTRIES(glancer::wpg::WpgReader, WPG)
