#include "filterkit/reader.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_input.h"

namespace glancer {
namespace {

// The first image of a GIF file. Interlaced rows are delivered as they are stored.
class GifReader final : public RasterReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        m_header = GifHeader::read(in, GifHeader::StrayBytes::Refused);
        m_dataPosition = in.position();
        m_layout = m_header.layout();
        return m_header.pictureHeader(ReaderTag::Gif);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(m_dataPosition);
        m_decoder.start(m_data.emplace(in).bits(), m_header.literalBits);
        m_indices.resize(m_header.width);
        return m_layout;
    }

    void readRow(ByteReader&, std::span<uint8_t> row) override
    {
        const bool packed = m_layout.bitsPerPixel < 8;
        const std::span<uint8_t> indices = packed ? m_indices : row;
        const size_t decoded = m_decoder.read(indices);
        if (decoded < indices.size()) {
            // Data that ends early, as in a file that was cut, leaves the rest of the image in the background.
            require(m_decoder.status() != LzwStatus::BadCode, "the image's data is damaged");
            const int background = m_header.background & ((1 << m_header.colorBits) - 1);
            std::fill(indices.begin() + decoded, indices.end(), uint8_t(background));
        }
        if (m_header.literalBits > m_header.colorBits) {
            const auto mask = uint8_t((1 << m_header.colorBits) - 1);
            for (uint8_t& index : indices)
                index &= mask;
        }
        if (packed)
            packIndices(indices, m_layout.bitsPerPixel, row);
    }

    GifHeader m_header{};
    RasterLayout m_layout{};
    int64_t m_dataPosition = 0;
    std::optional<GifImageData> m_data;
    GifLzwDecoder m_decoder;
    Bytes m_indices;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::GifReader, GIF)
