/*
 * Writes an image of at most 8 bits per pixel as a single-plane PCX file. Deeper images are first
 * reduced to a palette. The header carries the first 16 colours, the run-length encoded rows
 * follow, and an 8-bit image ends with its 256 colours behind their mark, where the reader looks
 * for them.
 */
#include "filterkit/writer.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/common/writing.h"
#include "filters/raster/pcx/pcx_page.h"

namespace glancer {
namespace {

/// Even a single byte is written as a run.
void writeLine(ByteWriter& out, ByteView line)
{
    // A literal of C0 or more would be taken for a run mark, and writing runs throughout avoids
    // that case. Runs stop at 63 bytes and at the end of the line: 100 equal bytes become FF v E5
    // v, for 63 and 37 repeats. A line without repeats doubles in size.
    for (size_t start = 0, end = 0; start < line.size(); start = end) {
        const size_t limit = std::min(start + pcx::longestRun, line.size());
        while (end < limit && line[end] == line[start])
            ++end;
        out.u8(pcx::runMark + int(end - start)).u8(line[start]);
    }
}

// One plane of 1, 4 or 8 bits.
class PcxWriter final : public RasterWriter {
    static constexpr int manufacturer = 10;
    static constexpr int colorPicture = 1;

    TargetFormat targetFormat() const override { return {WriterTag::Pcx, FilterFormatId::Pcx}; }

    void writeImage(ByteWriter& out, Image& image) override
    {
        require(image.bitsPerPixel() <= 8 || image.reduceToPalette(true), "the colours cannot be reduced");
        writeHeader(out, image);
        for (int y = 0; y < image.height(); ++y) {
            reportProgress();
            writeLine(out, image.row(y));
        }
        if (image.bitsPerPixel() == 8)
            writePalette(out.u8(pcx::largePaletteMark), paletteOf(image, 256));
    }

    void writeHeader(ByteWriter& out, const Image& image) const
    {
        std::vector<Rgb> palette = image.palette().empty() ? std::vector{black, white} : image.palette();
        // The header has room for exactly 16 colours: further ones are dropped, missing ones are
        // filled in.
        palette.resize(pcx::headerColors);

        // Fixed before anything is written, so that the final fill can bring the header to 128
        // bytes whatever the fields add up to.
        const int64_t end = out.position() + pcx::headerBytes;
        out.u8(manufacturer).u8(pcx::versionWithLargePalette).u8(pcx::runLengthEncoding).u8(image.bitsPerPixel());
        // The corners are inclusive: a width of 640 is stored as 639, to which Header::read adds
        // one again.
        out.u16(0).u16(0).u16(image.width() - 1).u16(image.height() - 1);
        out.u16(dotsPerInch<uint16_t>(image.width(), context->width));
        out.u16(dotsPerInch<uint16_t>(image.height(), context->height));
        writePalette(out, palette);
        out.u8(0).u8(1); // reserved, planes
        out.u16(image.bytesPerRow()).u16(colorPicture).u16(image.width()).u16(image.height());
        out.fill(end - out.position());
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::PcxWriter, PCX)
