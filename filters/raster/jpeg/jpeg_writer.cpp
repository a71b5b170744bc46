#include "filterkit/writer.h"
#include "filters/raster/common/held_rows.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/jpeg/front_end/coding.h"

namespace glancer {
namespace {

// The codec takes the rows as MRJPEG would read them from a GIF file of the picture, without the file: the colours of
// its table, in three components. A picture of true colour keeps it, which GIF would not.
class JpegWriter final : public FirstRasterWriter {
    TargetFormat targetFormat() const override { return {WriterTag::Jpeg, FilterFormatId::Gif}; }

    void begin(ByteWriter&) override { require(context->targetPath != nullptr, "the target has no name"); }

    void writeRaster(ByteWriter& out, RasterBody& raster) override
    {
        const int width = raster.width;
        const bool trueColor = raster.bitsPerPixel == 24;
        require(trueColor || !colorsOf(raster.colorTable).empty(), "the picture has no colour table");
        const std::vector<Rgb> palette = trueColor ? std::vector<Rgb>() : paletteOf(raster);

        jpeg::JpegCompression jpeg(out, width, raster.height, false);
        Bytes indices, samples;
        forEachRowIn(
            RowOrder::TopDown, raster, [this] { reportProgress(); },
            [&](ByteView row) {
                jpeg.writeRow(trueColor ? row.first(3 * size_t(width))
                                        : jpeg::samplesOf(indicesOf(row, width, raster.bitsPerPixel, indices), palette,
                                                          false, samples));
            });
        jpeg.finish();
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::JpegWriter, JPG)
