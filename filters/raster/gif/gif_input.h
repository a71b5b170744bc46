#pragma once

// The first image of a GIF file, for the GIF reader and for the JPEG encoder.

#include "codec/lzw.h"
#include "codec/streams.h"
#include "filterkit/reader.h"

namespace glancer {

struct GifHeader {
    enum class StrayBytes { Refused, Skipped };

    /// Reads up to the image's data.
    static GifHeader read(ByteReader& in, StrayBytes strayBytes);
    /// What GifOutput writes for a picture: its palette is filled up with black to a power of two.
    static GifHeader written(int width, int height, std::vector<Rgb> palette);

    /// How the GIF reader delivers the image.
    RasterLayout layout() const;
    /// What it tells the conversion.
    PictureHeader pictureHeader(ReaderTag tag) const;

    int screenWidth, screenHeight;
    int background; ///< the index of the screen's colour, or 0 when there is no table for it
    int left, top, width, height;
    bool interlaced;
    int colorBits;
    std::vector<Rgb> palette; ///< the image's own or the file's; empty when there is neither
    int literalBits;
};

/// The contents of the sub-blocks that begin where `in` stands, to be read once from front to back.
class GifImageData final : private Stream {
public:
    explicit GifImageData(ByteReader& in);

    /// False when the file ends among the sub-blocks. What a block that is cut holds is data too.
    bool isWhole() const { return m_whole; }
    BitReader<BitOrder::LowFirst> bits() { return BitReader<BitOrder::LowFirst>(m_contents); }

private:
    int64_t byteCount() const override { return m_count; }
    size_t readAt(int64_t position, std::span<uint8_t> into) override;

    ByteReader& m_in;
    int64_t m_count = 0;
    bool m_whole = false;
    size_t m_leftInBlock = 0;
    ByteReader m_contents;
};

} // namespace glancer
