/*
 * Writes an image as an uncompressed TARGA file with one index or three colour bytes per pixel.
 * The choice between the two settles the header's kind, pixel size and colour map as well as the
 * way each row is stored, so these must agree. Rows are written in the order in which the image
 * was delivered, and the header's flag records it.
 */
#include "filterkit/writer.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/targa/targa_file.h"

namespace glancer {
namespace {

// An uncompressed TARGA file: colour-mapped where 256 colours will do, else true colour.
class TargaWriter final : public RasterWriter {
    TargetFormat targetFormat() const override { return {WriterTag::Targa, FilterFormatId::Targa}; }

    void writeImage(ByteWriter& out, Image& image) override
    {
        // Images of up to 8 bits are mapped as they are. A deeper one that cannot be reduced is
        // not an error here, but goes out as true colour.
        const bool mapped = image.bitsPerPixel() <= 8 || image.reduceToPalette(false);
        const TargaHeader header{.kind = mapped ? TargaHeader::Kind::ColorMapped : TargaHeader::Kind::TrueColor,
                                 .width = image.width(),
                                 .height = image.height(),
                                 .pixelBytes = mapped ? 1 : 3,
                                 .topDown = image.deliveredOrder() != RowOrder::BottomUp,
                                 .colorMap = mapped ? paletteOf(image, 256) : std::vector<Rgb>()};
        header.write(out, creatorName);

        Bytes buffer;
        // The order comes from the header just written, so the flag and the rows cannot disagree.
        for (const int y : rowPlaces(header.topDown ? RowOrder::TopDown : RowOrder::BottomUp, image.height())) {
            reportProgress();
            if (mapped)
                out.bytes(indicesOf(image, y, buffer));
            else
                writeTargaColors(out, image.row(y).first(3 * image.width()));
        }
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::TargaWriter, TGA)
