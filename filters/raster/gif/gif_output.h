#pragma once

#include "filters/raster/gif/gif_input.h"

namespace glancer {

/// Writes a GIF87a file of one image, for the GIF writer and for the JPEG decoder.
class GifOutput final : private Stream {
public:
    /// Of a header that GifHeader::written() makes.
    GifOutput(ByteWriter& out, const GifHeader& header);

    /// One byte a pixel, from the top row down.
    void writeRow(ByteView indices) { m_encoder.write(indices); }
    void finish();

private:
    // The encoder's codes come through this stream, which cuts them into sub-blocks.
    int64_t byteCount() const override { return 0; }
    size_t readAt(int64_t, std::span<uint8_t>) override { return 0; }
    bool writeAt(int64_t position, ByteView codes) override;
    void writeBlock();

    ByteWriter& m_out;
    Bytes m_block;
    ByteWriter m_codes;
    GifLzwEncoder m_encoder;
};

} // namespace glancer
