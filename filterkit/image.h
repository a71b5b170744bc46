#pragma once

#include "codec/bytes.h"
#include "filterkit/objects.h"

#include <functional>

namespace glancer {

/// All the rows of a raster object, by their place in the picture, whatever order they came in.
class Image {
public:
    /// Pulls the rows, taking memory only as they arrive. Throws when one fails, or the depth is not 1, 4, 8 or 24
    /// bits.
    explicit Image(RasterBody& raster, const std::function<void()>& afterEachRow = {});

    int width() const { return m_width; }
    int height() const { return int(m_rows.size()); }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    /// As the reader gave it: at least what the pixels fill.
    int bytesPerRow() const { return m_bytesPerRow; }
    ColorModel colorModel() const { return m_colorModel; }
    RowOrder deliveredOrder() const { return m_deliveredOrder; }
    const std::vector<Rgb>& palette() const { return m_palette; }

    /// Row 0 is the top one.
    ByteView row(int y) const { return {m_rows[y], size_t(m_bytesPerRow)}; }

    /// Makes a 24-bit image an 8-bit one, as MRRGBTOPALETTE does. False, and no change, when that is not possible.
    bool reduceToPalette(bool greyAllowed);

private:
    int m_width;
    int m_bitsPerPixel;
    int m_bytesPerRow;
    ColorModel m_colorModel;
    RowOrder m_deliveredOrder;
    std::vector<Rgb> m_palette;
    std::vector<Bytes> m_blocks;
    std::vector<uint8_t*> m_rows;
};

constexpr bool isRasterDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24;
}

/// Throws unless the depth is one of those and the rows hold their pixels.
void checkRaster(const RasterBody& raster);

/// Pulls the next row from the reader, and throws when there is none: std::bad_alloc when memory ran out there.
void requireRow(RasterBody& raster, uint8_t* row);

/// For each row in the order of its delivery, its place from the top.
std::vector<int> rowPlaces(RowOrder order, int height);

/// The palette index of a pixel in a row of 1, 4 or 8 bits.
inline uint8_t pixelIndex(ByteView row, int x, int bitsPerPixel)
{
    const int bit = x * bitsPerPixel;
    return uint8_t(row[bit / 8] >> (8 - bitsPerPixel - bit % 8) & ((1 << bitsPerPixel) - 1));
}

} // namespace glancer
