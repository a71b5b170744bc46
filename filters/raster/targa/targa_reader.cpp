/*
 * Presents a TARGA file as 8-bit grey, 8-bit indexed or 24-bit colour rows. readHeader parses the
 * file's header, remembers where the pixels start and derives the layout. beginRows returns to
 * that place and makes the decoder that readRow depends on, so it must come first in each pass.
 * Rows come in file order, and the layout says whether that is top down or bottom up.
 */
#include "filterkit/reader.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/targa/targa_file.h"

namespace glancer {
namespace {

class TargaReader final : public RasterReader {
    static constexpr int indexableColors = 256;

    PictureHeader readHeader(ByteReader& in) override
    {
        m_header = TargaHeader::read(in);
        m_dataPosition = in.position();
        m_layout = {.width = m_header.width,
                    .height = m_header.height,
                    .bitsPerPixel = 24,
                    .colorModel = ColorModel::Rgb,
                    .rowOrder = m_header.topDown ? RowOrder::TopDown : RowOrder::BottomUp};
        if (m_header.pixelBytes == 1) {
            m_layout.bitsPerPixel = 8;
            m_layout.colorModel = m_header.colorMap.empty() ? ColorModel::Grey : ColorModel::Indexed;
            m_layout.palette = m_header.colorMap.empty() ? greyRamp(indexableColors) : mappedColors();
        }
        return rasterHeader(ReaderTag::Targa, FilterFormatId::Targa, m_layout);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(m_dataPosition);
        // A fresh decoder forgets any packet left unfinished by an earlier pass, which would
        // otherwise spill into the first row.
        m_rows.emplace(m_header, TargaRowDecoder::Widening::Rounded);
        return m_layout;
    }

    void readRow(ByteReader& in, std::span<uint8_t> row) override { m_rows->readRow(in, row); }

    std::vector<Rgb> mappedColors() const
    {
        require(m_header.firstIndex < indexableColors, "no pixel can reach the colour map");
        std::vector<Rgb> palette = m_header.colorMap;
        // Pixel values index the palette directly, so black fills the places below the first
        // mapped value. A first index of 16 with 4 colours gives 20 entries. Those past 256 are
        // cut, as a one-byte pixel cannot select them.
        palette.insert(palette.begin(), m_header.firstIndex, black);
        palette.resize(std::min<size_t>(palette.size(), indexableColors));
        return palette;
    }

    TargaHeader m_header{};
    RasterLayout m_layout{};
    int64_t m_dataPosition = 0;
    std::optional<TargaRowDecoder> m_rows;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::TargaReader, TGA)
