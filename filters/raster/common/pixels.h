#pragma once

// Colour tables and rows of pixels, as several formats need them.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "filterkit/image.h"

namespace glancer {

/// From black to white, in steps of 256 / (count - 1).
std::vector<Rgb> greyRamp(int count);
/// Eight pixels of a bilevel picture's background.
uint8_t whiteByte(std::span<const Rgb> palette);
/// A byte of pixels of 1, 4 or 8 bits in the table's lightest colour, or of true colour (no table) in white.
uint8_t lightestByte(std::span<const Rgb> palette, int bitsPerPixel);
/// The image's colours, cut or extended to `count`: an index beyond the table shows as the grey of that level. An image
/// without a table gets a grey ramp.
std::vector<Rgb> paletteOf(const Image& image, int count);
std::vector<Rgb> paletteOf(const RasterBody& raster);

/// Three bytes an entry: red, green, blue.
std::vector<Rgb> readPalette(ByteReader& in, int count);
void writePalette(ByteWriter& out, std::span<const Rgb> palette);

/// One byte for each pixel of a row of 1, 4 or 8 bits: the row itself where that will do, else `buffer`.
ByteView indicesOf(ByteView row, int width, int bitsPerPixel, Bytes& buffer);
ByteView indicesOf(const Image& image, int y, Bytes& buffer);
/// The reverse, for 1 or 4 bits. The bits after the last pixel are 0.
void packIndices(ByteView indices, int bitsPerPixel, std::span<uint8_t> row);

} // namespace glancer
