/*
 * Writes the file header, the DIB header with its palette, and then the rows from the bottom up.
 * Sizes and offsets are worked out beforehand, so the file header needs no later correction.
 */
#include "codec/dib.h"
#include "filterkit/writer.h"
#include "filters/raster/common/held_rows.h"

namespace glancer {
namespace {

// An uncompressed Windows bitmap, at the image's own depth.
class BmpWriter final : public FirstRasterWriter {
    static constexpr int fileHeaderBytes = 14;

    TargetFormat targetFormat() const override { return {WriterTag::Bmp, FilterFormatId::Bmp}; }

    void writeRaster(ByteWriter& out, RasterBody& raster) override
    {
        const std::span<const Rgb> palette = colorsOf(raster.colorTable);
        const DibHeader header{.width = raster.width, .bitCount = raster.bitsPerPixel};
        // With a 40-byte header and 256 colours of four bytes each, the pixels start at 14 + 40 +
        // 1024 = 1078.
        const int64_t pixelOffset = fileHeaderBytes + header.size + 4 * std::ssize(palette);

        out.text("BM").u32(pixelOffset + raster.height * header.storedRowBytes()).u32(0).u32(pixelOffset);
        writeDibHeader(out, raster.width, raster.height, raster.bitsPerPixel, palette);
        // Each row must fill exactly storedRowBytes, since rows may be placed by multiples of it.
        forEachRowIn(
            RowOrder::BottomUp, header.storedRowBytes(), out, raster, [this] { reportProgress(); },
            [&](ByteView row) { writeDibRow(out, row, raster.width, raster.bitsPerPixel); });
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::BmpWriter, BMP)
