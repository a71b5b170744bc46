#pragma once

#include "codec/dib.h"
#include "codec/wmf.h"
#include "filterkit/reader.h"
#include "filters/vector/code_tables.h"
#include "filters/vector/reading/drawing.h"

namespace glancer {

/// A reader of one picture, which it takes in record by record.
class VectorReader : public Reader {
protected:
    /// Moves to the first record, and starts afresh. The drawing is a new one.
    virtual void rewind(ByteReader& in) = 0;
    /// May draw any number of objects, of which only the last may be a raster. At the end of the data it ends the
    /// drawing.
    virtual void readRecord(ByteReader& in) = 0;

    Drawing& drawing() { return m_drawing; }

    /// What the scanline procedure calls a row that comes from the bottom up.
    enum class RowNumbers { FromTop, AsDelivered };

    /// The rows are asked for before the next record is.
    ObjectPtr makeBitmap(RasterLayout layout, Bounds bounds, const std::function<void(std::span<uint8_t> row)>& readRow,
                         RowNumbers numbers = RowNumbers::FromTop);
    /// Draws the bitmap whose colour table comes next in `in`, which must last until the next record.
    void drawDib(ByteReader& in, const DibHeader& header, Point corner, Point opposite);

private:
    void beginPage(ByteReader& in, int page) final;
    ObjectPtr nextObject(ByteReader& in) final;

    Drawing m_drawing;
};

PictureHeader vectorHeader(ReaderTag tag, FilterFormatId format, ColorModel model, Bounds bounds, double xUnitsPerInch,
                           double yUnitsPerInch);

/// The layout of pixels that index the first colours of a palette; 24-bit pixels need none.
RasterLayout bitmapLayout(int64_t width, int64_t height, int bitsPerPixel, std::span<const Rgb> palette);

inline Point readPoint(ByteReader& in)
{
    return {in.i16(), in.i16()};
}

inline Rgb readRgb(ByteReader& in)
{
    return {in.u8(), in.u8(), in.u8()};
}

Points readPoints(ByteReader& in, int64_t count);

/// From the one byte in which Windows keeps both.
constexpr void setPitchAndFamily(FaceRecord& face, uint8_t both)
{
    face.pitch = knownOrZero(FontPitch(both & wmf::pitchMask), FontPitch::Variable);
    face.family = knownOrZero(FontFamily(both >> wmf::familyShift), FontFamily::Decorative);
}

} // namespace glancer
