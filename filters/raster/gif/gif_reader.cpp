#include "filterkit/reader.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_input.h"

namespace glancer {
namespace {

RasterLayout layoutOf(const GifHeader& gif)
{
    RasterLayout layout{
        .width = gif.width,
        .height = gif.height,
        .bitsPerPixel = gif.colorBits == 1   ? 1
                        : gif.colorBits <= 4 ? 4
                                             : 8,
        .colorModel = gif.colorBits == 1    ? ColorModel::Bilevel
                      : gif.palette.empty() ? ColorModel::Grey
                                            : ColorModel::Indexed,
        .rowOrder = gif.interlaced ? RowOrder::Interlaced : RowOrder::TopDown,
        .palette = gif.palette.empty() ? greyRamp(1 << gif.colorBits) : gif.palette,
        .bounds = Bounds{narrow<int16_t>(gif.left), narrow<int16_t>(gif.top), narrow<int16_t>(gif.left + gif.width),
                         narrow<int16_t>(gif.top + gif.height)},
    };
    layout.palette.resize(1 << layout.bitsPerPixel);
    layout.paddingByte = whiteByte(layout.palette);
    return layout;
}

// The first image of a GIF file. Interlaced rows are delivered as they are stored.
class GifReader final : public RasterReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        m_header = GifHeader::read(in, GifHeader::StrayBytes::Refused);
        m_dataPosition = in.position();
        m_layout = layoutOf(m_header);

        // The picture is the logical screen, which some programs leave empty.
        const RasterLayout screen{.width = m_header.screenWidth ? m_header.screenWidth : m_layout.bounds->x1,
                                  .height = m_header.screenHeight ? m_header.screenHeight : m_layout.bounds->y1,
                                  .bitsPerPixel = m_layout.bitsPerPixel,
                                  .colorModel = m_layout.colorModel};
        return rasterHeader(ReaderTag::Gif, FilterFormatId::Gif, screen);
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

GLANCER_READER_ENTRIES(glancer::GifReader, STARTSRCGIF, GETGIFOBJECT, SHUTDOWNGIFSRC)
