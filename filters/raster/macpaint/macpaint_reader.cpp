/*
 * Unpacks the whole page when the rows begin, then hands it out a row at a time from memory. The
 * header must be read first, since it gives the position to which each new pass over the rows
 * returns.
 */
#include "codec/macpaint.h"
#include "codec/packbits.h"
#include "filterkit/reader.h"

namespace glancer {
namespace {

// The page is packed without regard to the ends of its rows.
class MacPaintReader final : public RasterReader {
    static constexpr int dpi = 72;

    PictureHeader readHeader(ByteReader& in) override
    {
        m_dataPosition = macpaint::pixelPosition(in.take(macpaint::headerBytes));
        return rasterHeader(ReaderTag::MacPaint, FilterFormatId::MacPaint, m_layout, dpi, dpi);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(m_dataPosition);
        const size_t produced = unpackBits(in, m_page, {.flag128Repeats = true}).produced;
        // Only the bytes just unpacked can be read, so a short page never shows what an earlier
        // pass left in the buffer.
        m_rows = ByteReader(ByteView(m_page).first(produced));
        return m_layout;
    }

    void readRow(ByteReader&, std::span<uint8_t> row) override { m_rows.read(row); }

    const RasterLayout m_layout{.width = macpaint::width,
                                .height = macpaint::height,
                                .bitsPerPixel = 1,
                                .colorModel = ColorModel::Bilevel,
                                .palette = {white, black}};
    int64_t m_dataPosition = 0;
    // Sized from m_layout, which must therefore be declared before it.
    Bytes m_page = Bytes(m_layout.height * m_layout.rowBytes());
    ByteReader m_rows;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::MacPaintReader, MAC)
