#include "filterkit/writer.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/jpeg/front_end/coding.h"

#include <cstdlib>
#include <memory>

namespace glancer {
namespace {

/// The rows of a picture that does not come from the top down, until the top one has come. They are taken from
/// calloc(), which hands over memory that the system has cleared, where a vector would clear it once more: for a
/// photograph that is a tenth of the time.
class HeldRows {
public:
    HeldRows(size_t rowBytes, int height)
        : m_rowBytes(rowBytes)
        , m_memory(static_cast<uint8_t*>(std::calloc(rowBytes * height, 1)), &std::free)
    {
        if (!m_memory)
            throw std::bad_alloc();
    }

    std::span<uint8_t> row(int y) const { return {m_memory.get() + y * m_rowBytes, m_rowBytes}; }

private:
    size_t m_rowBytes;
    std::unique_ptr<uint8_t, decltype(&std::free)> m_memory;
};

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
        eachRowFromTheTop(raster, [&](ByteView row) {
            jpeg.writeRow(trueColor ? row.first(3 * size_t(width))
                                    : jpeg::samplesOf(indicesOf(row, width, raster.bitsPerPixel, indices), palette,
                                                      false, samples));
        });
        jpeg.finish();
    }

    void eachRowFromTheTop(RasterBody& raster, const std::function<void(ByteView row)>& take)
    {
        if (raster.rowOrder == RowOrder::TopDown) {
            forEachRow(raster, take);
            return;
        }
        const HeldRows rows(raster.bytesPerRow, raster.height);
        for (const int y : rowPlaces(raster.rowOrder, raster.height)) {
            require(raster.scanline(&raster, rows.row(y).data()) != RasterBody::noRow, "the picture's rows end early");
            reportProgress();
        }
        for (int y = 0; y < raster.height; ++y)
            take(rows.row(y));
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::JpegWriter, STARTTRGJPG, PUTJPGOBJECT, SHUTDOWNJPGTRG)
