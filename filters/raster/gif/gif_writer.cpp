/*
 * Writes an image as a GIF of at most 256 colours: it is brought to a palette where needed, then
 * handed to GifOutput row by row from the top, and finish() must follow the last row.
 */
#include "filterkit/writer.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_output.h"

namespace glancer {
namespace {

class GifWriter final : public RasterWriter {
    TargetFormat targetFormat() const override { return {WriterTag::Gif, FilterFormatId::Gif}; }

    void writeImage(ByteWriter& out, Image& image) override
    {
        const bool reduced = image.reduceToPalette(true);
        require(image.bitsPerPixel() <= 8 && !image.palette().empty(), "the picture has no colour table");

        // An image that was not reduced asks for as many colours as its depth can index, such as
        // 16 at 4 bits.
        GifOutput gif(out, GifHeader::written(image.width(), image.height(),
                                              reduced ? image.palette() : paletteOf(image, 1 << image.bitsPerPixel())));
        Bytes buffer;
        for (int y = 0; y < image.height(); ++y) {
            reportProgress();
            gif.writeRow(indicesOf(image, y, buffer));
        }
        gif.finish();
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::GifWriter, GIF)
