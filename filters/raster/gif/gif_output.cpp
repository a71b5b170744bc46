/*
 * Builds a GIF file around an LZW encoder: the constructor writes all that precedes the codes, and
 * the encoder's codes return through writeAt(), which gathers them in m_block and sends out each
 * full sub-block.
 */
#include "filters/raster/gif/gif_output.h"

#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_format.h"

namespace glancer {

GifOutput::GifOutput(ByteWriter& out, const GifHeader& header)
    : m_out(out)
    , m_codes(*io())
    , m_encoder(m_codes, header.literalBits)
{
    // Both depth fields hold the bits less one, so 256 colours, 8 bits, put 7 in each.
    const int bitsLessOne = header.colorBits - 1;
    out.text("GIF87a").u16(header.screenWidth).u16(header.screenHeight);
    out.u8(gif::hasColorTable | bitsLessOne << 4 | bitsLessOne).u8(uint8_t(header.background)).u8(0);
    writePalette(out, header.palette);
    out.u8(gif::imageSeparator).u16(header.left).u16(header.top).u16(header.width).u16(header.height).u8(0);
    out.u8(uint8_t(header.literalBits));
}

void GifOutput::finish()
{
    m_encoder.finish();
    require(m_codes.flush(), "the picture cannot be written");
    // The flush above can still add codes to m_block. An empty block must not be written, since
    // its zero length would end the data early.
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
