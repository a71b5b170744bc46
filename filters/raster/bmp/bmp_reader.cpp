/*
 * Decodes a BMP in two stages. The header stage checks the file, reads the palette and fills
 * m_header, m_pixelOffset and m_layout; the row stage seeks to the pixels and hands each row to a
 * DibRowDecoder. The header must therefore be read before any rows are begun.
 */
#include "codec/dib.h"
#include "filterkit/reader.h"
#include "filters/raster/common/pixels.h"

namespace glancer {
namespace {

// Windows and OS/2 bitmaps: a file header that points at the pixels, then a device-independent bitmap.
class BmpReader final : public RasterReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        require(in.skipIf("BM"), "not a bitmap");
        in.skip(8); // file size, reserved
        m_pixelOffset = in.u32();
        m_header = readDibHeader(in);
        // Uncompressed 16-bit pixels are refused here whatever isDecodable says; 16 bits with
        // another compression are left to that check.
        const bool plain16Bit = m_header.bitCount == 16 && m_header.compression == DibCompression::None;
        require(m_header.isDecodable() && !plain16Bit, "the bitmap's depth or compression is not supported");

        m_layout = {.width = m_header.width,
                    .height = m_header.height,
                    .bitsPerPixel = m_header.deliveredBitCount(),
                    .colorModel = colorModel(),
                    .rowOrder = m_header.topDown ? RowOrder::TopDown : RowOrder::BottomUp,
                    .palette = readColors(in)};
        // Must follow the palette: padding is 0xFF when entry 0 is black, otherwise 0.
        if (m_header.bitCount == 1)
            m_layout.paddingByte = whiteByte(m_layout.palette);
        return rasterHeader(ReaderTag::Bmp, FilterFormatId::Bmp, m_layout);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(m_pixelOffset);
        // A new decoder drops whatever state an earlier pass over the rows left behind.
        m_rows = DibRowDecoder(m_header);
        return m_layout;
    }

    void readRow(ByteReader& in, std::span<uint8_t> row) override
    {
        require(m_rows.readRow(in, row) == DibRowDecoder::Status::Delivered, "the runs do not cover the bitmap");
    }

    // Counts downwards: with a height of 10, index 0 gives 9 and index 9 gives 0.
    int rowResult(int index, int height) const override { return height - 1 - index; }

    ColorModel colorModel() const
    {
        return m_header.bitCount == 1   ? ColorModel::Bilevel
               : m_header.bitCount <= 8 ? ColorModel::Indexed
                                        : ColorModel::Rgb;
    }

    /// The depth alone decides the table's size. A small file with few colours may end before a full table would.
    std::vector<Rgb> readColors(ByteReader& in) const
    {
        const int64_t wanted = m_header.indexableColors();
        const int64_t needed = std::min(m_header.storedColors(), wanted);
        // With 16 colours stored and 256 wanted, 200 remaining bytes give 50 entries, while 40
        // bytes give 10, which is raised to 16. The minimum above keeps the lower limit from
        // passing the upper one, as clamp requires.
        std::vector<Rgb> palette = readDibPalette(in, m_header, std::clamp(in.remaining() / 4, needed, wanted));
        palette.resize(wanted);
        return palette;
    }

    uint32_t m_pixelOffset = 0;
    DibHeader m_header;
    RasterLayout m_layout{};
    DibRowDecoder m_rows;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::BmpReader, BMP)
