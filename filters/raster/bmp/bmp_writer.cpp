#include "codec/dib.h"
#include "filterkit/writer.h"

namespace glancer {
namespace {

// An uncompressed Windows bitmap, at the image's own depth.
class BmpWriter final : public RasterWriter {
    static constexpr int fileHeaderBytes = 14;

    TargetFormat targetFormat() const override { return {WriterTag::Bmp, FilterFormatId::Bmp}; }

    void writeImage(ByteWriter& out, Image& image) override
    {
        const DibHeader header{.width = image.width(), .bitCount = image.bitsPerPixel()};
        const int64_t pixelOffset = fileHeaderBytes + header.size + 4 * std::ssize(image.palette());

        out.text("BM").u32(pixelOffset + image.height() * header.storedRowBytes()).u32(0).u32(pixelOffset);
        writeDibHeader(out, image.width(), image.height(), image.bitsPerPixel(), image.palette());
        for (int y = image.height() - 1; y >= 0; --y) {
            reportProgress();
            writeDibRow(out, image.row(y), image.width(), image.bitsPerPixel());
        }
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::BmpWriter, STARTTRGBMP, PUTBMPOBJECT, SHUTDOWNBMPTRG)
