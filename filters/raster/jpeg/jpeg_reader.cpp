#include "filters/raster/common/pixels.h"
#include "filters/raster/jpeg/front_end/coding.h"

#include <cstring>

namespace glancer {
namespace {

// The picture comes from the codec as the GIF reader would deliver the GIF file that MRJPEG makes of it: the same
// colours and the same layout, without the file.
class JpegReader final : public RasterReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        decodeFromTheStart(in);
        return m_gif.pictureHeader(ReaderTag::Jpeg);
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        if (m_rowsRead > 0)
            decodeFromTheStart(in);
        return m_layout;
    }

    void readRow(ByteReader&, std::span<uint8_t> row) override
    {
        const ByteView indices = m_jpeg->picture().nextRow();
        ++m_rowsRead;
        if (m_layout.bitsPerPixel < 8)
            packIndices(indices, m_layout.bitsPerPixel, row);
        else
            std::memcpy(row.data(), indices.data(), indices.size());
    }

    void decodeFromTheStart(ByteReader& in)
    {
        m_jpeg.reset();
        in.seek(0);
        m_jpeg.emplace(in, jpeg::gifFileDecoding);
        m_gif = jpeg::gifHeaderOf(m_jpeg->picture());
        m_layout = m_gif.layout();
        m_rowsRead = 0;
    }

    std::optional<jpeg::DecodedJpeg> m_jpeg;
    GifHeader m_gif{};
    RasterLayout m_layout{};
    int m_rowsRead = 0;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::JpegReader, JPG)
