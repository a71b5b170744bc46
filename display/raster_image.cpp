/*
 * Turns a raster object's rows into a QImage. The constructor checks the header before using its
 * sizes, then allocates a blank image; each loadRow() fetches the next row and puts it where the
 * row order says, so a partly loaded image can be shown.
 */
#include "display/raster_image.h"

#include "display/memory.h"
#include "filterkit/image.h"

namespace glancer::display {

namespace {

QList<QRgb> colorTableOf(const RasterBody& raster)
{
    const auto colors = colorsOf(raster.colorTable);
    const size_t count = size_t(1) << raster.bitsPerPixel;
    QList<QRgb> table;
    for (size_t index = 0; index < count; ++index) {
        // Indexes without a colour get an even grey ramp: with 4 bits, index 1 is 255 / 15 = 17.
        const auto grey = uint8_t(255 * index / (count - 1));
        const Rgb color = index < colors.size() ? colors[index] : Rgb{grey, grey, grey};
        table.append(qRgb(color.red, color.green, color.blue));
    }
    return table;
}

/// The pixels are zeroed memory that the system provides only when it is written, so a lying header costs nothing.
QImage blankImage(const RasterBody& raster)
{
    const int bits = raster.bitsPerPixel;
    const auto format = bits == 1 ? QImage::Format_Mono : bits == 24 ? QImage::Format_RGB888 : QImage::Format_Indexed8;
    // Four-bit pixels get a byte each, as Indexed8 needs. Rows are padded to four bytes: 5 pixels
    // of 24 bits take 16, not 15.
    const int64_t stride = roundUp(packedRowBytes(raster.width, bits == 4 ? 8 : bits), 4);
    const size_t bytes = stride * raster.height;
    auto block = allocate<uint8_t>(bytes);
    requireRoomFor();
    // Released only after the check above, so that a throw there still frees the block; from here
    // the image frees it.
    uint8_t* pixels = block.release();
    QImage image(pixels, raster.width, raster.height, stride, format, std::free, pixels);
    if (bits != 24)
        image.setColorTable(colorTableOf(raster));
    return image;
}

} // namespace

RasterLoader::RasterLoader(RasterBody& raster)
    : m_raster(raster)
{
    checkRaster(raster);
    m_places = rowPlaces(raster.rowOrder, raster.height);
    m_row.resize(raster.bytesPerRow);
    m_image = blankImage(raster);
}

void RasterLoader::loadRow()
{
    requireRow(m_raster, m_row.data());
    uint8_t* line = m_image.scanLine(m_places[m_rowsDone++]);
    if (m_raster.bitsPerPixel != 4) {
        std::copy_n(m_row.data(), packedRowBytes(m_raster.width, m_raster.bitsPerPixel), line);
        return;
    }
    // Unpacks two pixels from each byte.
    for (int x = 0; x < m_raster.width; ++x)
        line[x] = pixelIndex(m_row, x, 4);
}

QImage toQImage(RasterBody& raster)
{
    RasterLoader loader(raster);
    while (!loader.isDone())
        loader.loadRow();
    return loader.image();
}

} // namespace glancer::display
