/*
 * Runs the loop that turns a format's records into objects, and holds helpers for headers, bitmaps
 * and points. nextObject calls the derived class's readRecord, which fills the drawing, until
 * there is something to hand out. Rows of a bitmap are read from the input only when they are
 * asked for, so they have to be done with before the next record is read.
 */
#include "filters/vector/reading/vector_reader.h"

namespace glancer {

void VectorReader::beginPage(ByteReader& in, int)
{
    m_drawing = {};
    rewind(in);
}

ObjectPtr VectorReader::nextObject(ByteReader& in)
{
    dropRows();
    // A record may draw nothing, hence the loop. It ends only because readRecord ends the drawing
    // when the data runs out.
    while (m_drawing.empty())
        readRecord(in);
    return m_drawing.take();
}

ObjectPtr VectorReader::makeBitmap(RasterLayout layout, Bounds bounds,
                                   const std::function<void(std::span<uint8_t> row)>& readRow, RowNumbers numbers)
{
    // The padding takes the index that is not black: with black at 0 the bits are set, otherwise
    // they are clear. The palette must not be empty here.
    if (layout.bitsPerPixel == 1)
        layout.paddingByte = layout.palette[0] == black ? 0xFF : 0;
    // For a height of 10, a bottom-up row 0 is numbered 9, unless the numbers are wanted as
    // delivered.
    const bool countsUp = layout.rowOrder == RowOrder::TopDown || numbers == RowNumbers::AsDelivered;
    return makePaddedRaster(layout, bounds, readRow,
                            [countsUp](int index, int height) { return countsUp ? index : height - 1 - index; });
}

void VectorReader::drawDib(ByteReader& in, const DibHeader& header, Point corner, Point opposite)
{
    const bool plain16Bit = header.bitCount == 16 && header.compression == DibCompression::None;
    require(header.isDecodable() && !plain16Bit, "the bitmap's depth or compression is not supported");

    RasterLayout layout = bitmapLayout(header.width, header.height, header.deliveredBitCount(),
                                       readDibPalette(in, header, header.storedColors()));
    layout.rowOrder = header.topDown ? RowOrder::TopDown : RowOrder::BottomUp;
    // The corners may come in either order.
    const auto [left, right] = std::minmax(corner.x, opposite.x);
    const auto [bottom, top] = std::minmax(corner.y, opposite.y);
    // The palette has been read by now, but the rows have not: the callback keeps a reference to
    // `in` and the decoder's state from row to row.
    m_drawing.add(makeBitmap(
        layout, {left, bottom, right, top}, [&in, rows = DibRowDecoder(header)](std::span<uint8_t> row) mutable {
            require(rows.readRow(in, row) == DibRowDecoder::Status::Delivered, "the runs do not cover the bitmap");
        }));
}

PictureHeader vectorHeader(ReaderTag tag, FilterFormatId format, ColorModel model, Bounds bounds, double xUnitsPerInch,
                           double yUnitsPerInch)
{
    require(xUnitsPerInch > 0 && yUnitsPerInch > 0, "the picture has no scale");
    return {.tag = tag,
            .format = format,
            .pictureClass = PictureClass::Vector,
            .bounds = bounds,
            .width = (bounds.x1 - bounds.x0) / xUnitsPerInch,
            .height = (bounds.y1 - bounds.y0) / yUnitsPerInch,
            .colorModel = model};
}

RasterLayout bitmapLayout(int64_t width, int64_t height, int bitsPerPixel, std::span<const Rgb> palette)
{
    RasterLayout layout{.width = width, .height = height, .bitsPerPixel = bitsPerPixel, .colorModel = ColorModel::Rgb};
    if (bitsPerPixel == 24)
        return layout;
    require(bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8, "the bitmap's depth is not supported");
    layout.colorModel = bitsPerPixel == 1 ? ColorModel::Bilevel : ColorModel::Indexed;
    layout.palette.assign(palette.begin(), palette.end());
    // At 4 bits the palette gets exactly 16 entries: a longer one is cut, a shorter one filled up
    // with default colours.
    layout.palette.resize(size_t(1) << bitsPerPixel);
    return layout;
}

Points readPoints(ByteReader& in, int64_t count)
{
    ByteReader stored = in.record(count * 4);
    Points points(count);
    for (Point& point : points)
        point = readPoint(stored);
    return points;
}

} // namespace glancer
