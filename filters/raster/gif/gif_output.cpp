#include "filters/raster/gif/gif_output.h"

#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_format.h"

namespace glancer {

GifOutput::GifOutput(ByteWriter& out, int width, int height, std::vector<Rgb> palette)
    : m_out(out)
    , m_colorBits(std::max<int>(std::bit_width(palette.size() - 1), 1))
    , m_codes(*io())
    , m_encoder(m_codes, std::max(m_colorBits, gif::fewestLiteralBits))
{
    palette.resize(1 << m_colorBits);
    out.text("GIF87a").u16(width).u16(height);
    out.u8(gif::hasColorTable | (m_colorBits - 1) << 4 | (m_colorBits - 1)).u8(0).u8(0);
    writePalette(out, palette);
    out.u8(gif::imageSeparator).u16(0).u16(0).u16(width).u16(height).u8(0);
    out.u8(std::max(m_colorBits, gif::fewestLiteralBits));
}

void GifOutput::finish()
{
    m_encoder.finish();
    require(m_codes.flush(), "the picture cannot be written");
    if (!m_block.empty())
        writeBlock();
    m_out.u8(0).u8(gif::trailer);
}

bool GifOutput::writeAt(int64_t, ByteView codes)
{
    while (!codes.empty()) {
        const ByteView piece = codes.first(std::min(codes.size(), gif::longestSubBlock - m_block.size()));
        m_block.insert(m_block.end(), piece.begin(), piece.end());
        codes = codes.subspan(piece.size());
        if (m_block.size() == gif::longestSubBlock)
            writeBlock();
    }
    return true;
}

void GifOutput::writeBlock()
{
    m_out.u8(std::ssize(m_block)).bytes(m_block);
    m_block.clear();
}

} // namespace glancer
