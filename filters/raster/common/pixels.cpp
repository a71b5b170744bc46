/*
 * Converts between stored and usable forms of colour tables and pixel rows. Palettes are read,
 * written, and completed to a wanted length; packed pixels are spread to one byte each and packed
 * again, with the leftmost pixel in the highest bits.
 */
#include "filters/raster/common/pixels.h"

#include "filterkit/attributes.h"

namespace glancer {

namespace {

std::vector<Rgb> completed(std::span<const Rgb> colors, int bitsPerPixel, int count)
{
    std::vector<Rgb> palette = colors.empty() ? greyRamp(1 << bitsPerPixel) : std::vector(colors.begin(), colors.end());
    // A table of 16 colours extended to 256 gets greyTable[16] as entry 16, and so on.
    while (std::ssize(palette) < count)
        palette.push_back(greyTable[palette.size()]);
    palette.resize(count);
    return palette;
}

} // namespace

std::vector<Rgb> greyRamp(int count)
{
    std::vector<Rgb> ramp(count, white);
    // For a count of 4, entries 1 and 2 take levels 85 and 170. The last entry keeps its white
    // from the fill, as the formula would give 256, one past the table. A count of 1 never reaches
    // the division.
    for (int i = 0; i < count - 1; ++i)
        ramp[i] = greyTable[i * colorTableSize / (count - 1)];
    return ramp;
}

uint8_t whiteByte(std::span<const Rgb> palette)
{
    // The palette must not be empty.
    return palette.front() == black ? 0xFF : 0;
}

uint8_t lightestByte(std::span<const Rgb> palette, int bitsPerPixel)
{
    if (palette.empty())
        return 0xFF;
    const auto lightest = std::ranges::max_element(palette, {}, greyLevel);
    const int index = int(lightest - palette.begin());
    int byte = 0;
    // Repeats the index across the byte: at 4 bits, index 15 gives 0x0F and then 0xFF; at 8 bits
    // the loop runs once.
    for (int bit = 0; bit < 8; bit += bitsPerPixel)
        byte = byte << bitsPerPixel | index;
    return uint8_t(byte);
}

std::vector<Rgb> paletteOf(const Image& image, int count)
{
    return completed(image.palette(), image.bitsPerPixel(), count);
}

std::vector<Rgb> paletteOf(const RasterBody& raster)
{
    return completed(colorsOf(raster.colorTable), raster.bitsPerPixel, 1 << raster.bitsPerPixel);
}

std::vector<Rgb> readPalette(ByteReader& in, int count)
{
    ByteReader entries = in.record(3 * count);
    std::vector<Rgb> palette(count);
    // Braces fix the order of evaluation, so red is read before green and blue.
    for (Rgb& color : palette)
        color = {entries.u8(), entries.u8(), entries.u8()};
    return palette;
}

void writePalette(ByteWriter& out, std::span<const Rgb> palette)
{
    for (const Rgb& color : palette)
        out.bytes({color.red, color.green, color.blue});
}

ByteView indicesOf(ByteView row, int width, int bitsPerPixel, Bytes& buffer)
{
    // The result points into the row itself and leaves the buffer untouched, so the row must
    // outlive it.
    if (bitsPerPixel == 8)
        return row.first(width);
    buffer.resize(width);
    for (int x = 0; uint8_t & index : buffer)
        index = pixelIndex(row, x++, bitsPerPixel);
    return buffer;
}

ByteView indicesOf(const Image& image, int y, Bytes& buffer)
{
    return indicesOf(image.row(y), image.width(), image.bitsPerPixel(), buffer);
}

void packIndices(ByteView indices, int bitsPerPixel, std::span<uint8_t> row)
{
    const size_t perByte = 8 / bitsPerPixel;
    for (size_t x = 0; uint8_t & byte : row) {
        unsigned packed = 0;
        // x runs on from byte to byte. At 4 bits, the indices 1, 2, 3 become 0x12 and 0x30, the
        // missing fourth counting as 0.
        for (const size_t end = x + perByte; x < end; ++x)
            packed = packed << bitsPerPixel | (x < indices.size() ? indices[x] : 0);
        byte = uint8_t(packed);
    }
}

} // namespace glancer
