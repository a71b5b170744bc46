#include "codec/packbits.h"
#include "filterkit/reader.h"

namespace glancer {
namespace {

bool hasMacBinaryHeader(ByteView head)
{
    constexpr int nameFieldBytes = 63;
    const int nameLength = head[1];
    const bool nameEnds = nameLength == nameFieldBytes || head[2 + nameLength] == 0;
    return head[0] == 0 && nameLength != 0 && nameEnds && head[74] == 0 && head[82] == 0;
}

// MacPaint: always 576 x 720 bilevel pixels, packed without regard to the ends of the rows.
class MacPaintReader final : public RasterReader {
    static constexpr int macBinaryHeaderBytes = 128;
    static constexpr int patternTableBytes = 512;
    static constexpr int dpi = 72;

    PictureHeader readHeader(ByteReader& in) override
    {
        m_dataPosition =
            patternTableBytes + (hasMacBinaryHeader(in.take(patternTableBytes)) ? macBinaryHeaderBytes : 0);
        return rasterHeader(ReaderTag::MacPaint, FilterFormatId::MacPaint, m_layout, dpi, dpi);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(m_dataPosition);
        const size_t produced = unpackBits(in, m_page, {.flag128Repeats = true}).produced;
        m_rows = ByteReader(ByteView(m_page).first(produced));
        return m_layout;
    }

    void readRow(ByteReader&, std::span<uint8_t> row) override { m_rows.read(row); }

    const RasterLayout m_layout{
        .width = 576, .height = 720, .bitsPerPixel = 1, .colorModel = ColorModel::Bilevel, .palette = {white, black}};
    int64_t m_dataPosition = 0;
    Bytes m_page = Bytes(m_layout.height * m_layout.rowBytes());
    ByteReader m_rows;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::MacPaintReader, STARTSRCMAC, GETMACOBJECT, SHUTDOWNMACSRC)
