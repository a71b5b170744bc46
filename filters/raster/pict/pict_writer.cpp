/*
 * Turns the raster objects of a picture's first page into one QuickDraw picture. begin works out
 * the scale from source units to points and reserves room for the header, whose size fields are
 * not known yet. write then appends a pixel map with its colours and packed rows for each raster
 * object and passes over other drawing objects. The first page break or the end closes the picture
 * and overwrites the reserved header with the final size.
 */
#include "codec/pict.h"
#include "filterkit/writer.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/common/writing.h"

namespace glancer {
namespace {

constexpr int pointsPerInch = 72;

void writeRectangle(ByteWriter& out, Bounds bounds)
{
    out.u16(bounds.y0).u16(bounds.x0).u16(bounds.y1).u16(bounds.x1);
}

void writeFixed(ByteWriter& out, int whole)
{
    // A fixed-point number has 16 bits before the point and 16 after it: 72 becomes 00480000.
    out.u16(whole).u16(0);
}

void writePixelMap(ByteWriter& out, const Image& image, Bounds pixels)
{
    constexpr int pixelMapFlag = 0x8000;
    const int bits = image.bitsPerPixel();
    // The top bit marks a pixel map with a colour table, so the row length must fit in the bits
    // below it; narrowing to a signed 16-bit value keeps that bit free.
    out.u16(narrow<int16_t>(roundUp(image.bytesPerRow(), 2)) | pixelMapFlag);
    writeRectangle(out, pixels);
    out.u16(0).u16(0).u32(0); // version, pack type, pack size
    writeFixed(out, pointsPerInch);
    writeFixed(out, pointsPerInch);
    out.u16(0).u16(bits).u16(1).u16(bits); // indexed pixels of one component
    out.fill(12);                          // plane bytes, table, reserved

    // The table's length is given as its last index, 255 for 8 bits, so the loop must write 1 <<
    // bits entries to match.
    out.u32(0).u16(0).u16((1 << bits) - 1); // the colour table's seed, flags and last index
    for (int index = 0; const Rgb& color : paletteOf(image, 1 << bits))
        out.u16(index++).u16(widened(color.red)).u16(widened(color.green)).u16(widened(color.blue));
}

/// Rows have an even length. All but the shortest must be in PackBits form, for which literal packets will do.
void writeRow(ByteWriter& out, ByteView row)
{
    constexpr int64_t shortestPacked = 8, longestWithByteCount = 250, longestLiteral = 128;
    const int64_t size = std::ssize(row), padding = size % 2;
    if (size + padding < shortestPacked) {
        out.bytes(row).fill(padding);
        return;
    }
    // Each literal packet costs one byte for its count, and the padding is a packet of its own. A
    // row of 129 bytes takes packets of 128 and 1 and one of padding: 129 + 2 + 2 = 133 bytes.
    const int64_t packedSize = size + (size + longestLiteral - 1) / longestLiteral + 2 * padding;
    // The width of the count depends on the unpacked, even row length, not on the packed size. At
    // up to 250 bytes the packed size still fits in one byte.
    out.number(packedSize, size + padding <= longestWithByteCount ? 1 : 2, ByteOrder::Big);
    for (int64_t start = 0; start < size; start += longestLiteral) {
        const int64_t count = std::min(longestLiteral, size - start);
        out.u8(count - 1).bytes(row.subspan(start, count));
    }
    // Two zero bytes form a literal packet that holds a single zero, which makes the unpacked row
    // even.
    out.fill(2 * padding);
}

// A QuickDraw picture of version 2 that holds the raster images, and nothing else, of a picture's first page.
class PictWriter final : public Writer {
    TargetFormat targetFormat() const override
    {
        return {WriterTag::Pict, FilterFormatId::Pict, PictureClass::Vector, std::nullopt, ByteOrder::Big};
    }

    void begin(ByteWriter& out) override
    {
        const Bounds source = context->bounds;
        require(source.x1 != source.x0 && source.y1 != source.y0, "the picture is empty");
        // Points per source unit: a picture 2 inches wide that spans 1000 units gets 2 * 72 / 1000
        // = 0.144. The check above keeps the divisor from being zero.
        m_xScale = context->width * pointsPerInch / (source.x1 - source.x0);
        m_yScale = context->height * pointsPerInch / (source.y1 - source.y0);
        // Subtracting a y from this sum mirrors it within the picture. With bounds 0 to 1000, a
        // raster from 0 to 250 lands at 750 to 1000.
        m_flipBase = source.y0 + source.y1;
        // Must be set before header is called, which takes its frame and clip region from here.
        context->targetBounds = inPoints(source.x0, source.y0, source.x1, source.y1);

        m_start = out.fill(pict::fileHeaderBytes).position();
        // A trial header gives the number of bytes to reserve. Its size does not depend on the
        // picture's length, so the final header fits the same place.
        out.fill(header(0).size());
    }

    PutResult write(ByteWriter& out, GraphicObject& object) override
    {
        if (object.type == OT_RASTER)
            writeImage(out, object.raster);
        if (object.type != OT_END && object.type != OT_PAGEBREAK)
            return PutResult::More;
        // The closing opcode counts as part of the picture, so it has to be written before the
        // size is taken.
        out.u16(pict::EndOfPicture);
        out.overwrite(m_start, header(out.position() - m_start));
        return PutResult::Complete;
    }

    Bounds inPoints(int x0, int y0, int x1, int y1) const
    {
        return {truncated<int16_t>(m_xScale * x0), truncated<int16_t>(m_yScale * y0), truncated<int16_t>(m_xScale * x1),
                truncated<int16_t>(m_yScale * y1)};
    }

    Bytes header(int64_t pictureBytes) const
    {
        constexpr int version2 = 0x02FF, rectangularRegionBytes = 10;
        const Bounds frame = context->targetBounds;
        ByteWriter out(ByteOrder::Big);
        writeRectangle(out.u16(pictureBytes), frame);
        out.u16(pict::Version).u16(version2).u16(pict::HeaderOpcode).u32(pictureBytes);
        for (const int edge : {frame.y0, frame.x0, frame.y1, frame.x1})
            writeFixed(out, edge);
        out.u32(0);
        writeRectangle(out.u16(pict::ClipRegion).u16(rectangularRegionBytes), frame);
        return out.data();
    }

    void writeImage(ByteWriter& out, RasterBody& raster)
    {
        constexpr int copyMode = 0;
        Image image = loadImage(raster);
        require(image.bitsPerPixel() <= 8 || image.reduceToPalette(true), "the colours cannot be reduced");
        const Bounds pixels{0, 0, raster.width, raster.height};
        const Bounds place = raster.bounds;

        writePixelMap(out.u16(pict::PackBitsRect), image, pixels);
        writeRectangle(out, pixels);
        // Mirroring swaps the edges: the raster's y1 becomes the top and its y0 the bottom, which
        // keeps the rectangle upright.
        writeRectangle(out, inPoints(place.x0, m_flipBase - place.y1, place.x1, m_flipBase - place.y0));
        out.u16(copyMode);
        for (int y = 0; y < image.height(); ++y) {
            reportProgress();
            writeRow(out, image.row(y));
        }
        // Evenness is measured from the start of the picture, not of the file. Rows with one-byte
        // counts can leave the position odd, and one zero byte then mends it.
        out.fill((out.position() - m_start) % 2); // opcodes lie on even positions
    }

    double m_xScale = 1;
    double m_yScale = 1;
    int m_flipBase = 0; ///< QuickDraw's y runs downward
    int64_t m_start = 0;
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::PictWriter, PCT)
