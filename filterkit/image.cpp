/*
 * Collects a raster's rows into memory and checks them on the way. The constructor checks the
 * raster before it takes memory for rows, asks rowPlaces where each delivered row belongs, and
 * lets requireRow pull it or throw; reduceToPalette may afterwards rewrite the same rows in place.
 */
#include "filterkit/image.h"

#include <numeric>

namespace glancer {

std::vector<int> rowPlaces(RowOrder order, int height)
{
    std::vector<int> places;
    if (order == RowOrder::Interlaced) {
        // Four passes; for a height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = first; y < height; y += step)
                places.push_back(y);
        }
        return places;
    }
    places.resize(height);
    std::iota(places.begin(), places.end(), 0);
    if (order == RowOrder::BottomUp)
        std::ranges::reverse(places);
    return places;
}

void checkRaster(const RasterBody& raster)
{
    const int bits = raster.bitsPerPixel;
    require(isRasterDepth(bits), "the picture's depth is not supported");
    require(raster.scanline && raster.width > 0 && raster.height > 0
                && raster.bytesPerRow >= packedRowBytes(raster.width, bits),
            "the picture's size makes no sense");
}

void requireRow(RasterBody& raster, uint8_t* row)
{
    errno = 0;
    if (raster.scanline(&raster, row) != RasterBody::noRow) [[likely]]
        return;
    if (memoryRanOut())
        throw std::bad_alloc();
    // Where the reader said why it stopped, the barrier around this call keeps that, not this.
    throw FormatError("the picture's rows end early");
}

Image::Image(RasterBody& raster, const std::function<void()>& afterEachRow)
    : m_width(raster.width)
    , m_bitsPerPixel(raster.bitsPerPixel)
    , m_bytesPerRow(raster.bytesPerRow)
    , m_colorModel(raster.colorModel)
    , m_deliveredOrder(raster.rowOrder)
    , m_palette(colorsOf(raster.colorTable).begin(), colorsOf(raster.colorTable).end())
{
    checkRaster(raster);
    constexpr int rowsPerBlock = 32;
    m_rows.resize(raster.height);
    int delivered = 0;
    for (const int y : rowPlaces(raster.rowOrder, raster.height)) {
        const int slot = delivered++ % rowsPerBlock;
        // A new block is taken for every 32 rows, so a picture that claims a great height but ends
        // early does not take memory for all its pixels. The row pointers lead into the blocks,
        // which must therefore not be resized.
        if (slot == 0)
            m_blocks.emplace_back(rowsPerBlock * m_bytesPerRow);
        m_rows[y] = m_blocks.back().data() + slot * m_bytesPerRow;
        requireRow(raster, m_rows[y]);
        if (afterEachRow)
            afterEachRow();
    }
}

bool Image::reduceToPalette(bool greyAllowed)
{
    if (m_bitsPerPixel != 24)
        return false;
    const Owned<ColorTable> table(MRRGBTOPALETTE(m_rows.data(), int16_t(m_width), int16_t(height()), greyAllowed));
    if (!table)
        return false;
    m_palette.assign(table->entries, table->entries + table->count);
    // The rows stay where they are and only their described length shrinks: 100 pixels go from at
    // least 300 bytes to 100.
    m_bitsPerPixel = 8;
    m_bytesPerRow = m_width;
    m_colorModel = ColorModel::Indexed;
    return true;
}

} // namespace glancer
