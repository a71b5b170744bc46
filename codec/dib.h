#pragma once

// Device-independent bitmaps, as BMP files, metafiles and RTF pictures hold them.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "include/graphic_object.h"

#include <array>

namespace glancer {

enum class DibCompression : uint32_t { None, Rle8, Rle4, BitFields };

struct DibHeader {
    static constexpr uint32_t os2Size = 12;
    static constexpr uint32_t windowsSize = 40;

    uint32_t size = windowsSize;
    int32_t width = 0;
    int32_t height = 0; ///< never negative: see topDown
    bool topDown = false;
    int bitCount = 0;
    DibCompression compression = DibCompression::None;
    uint32_t colorsUsed = 0;
    std::array<uint32_t, 3> masks{}; ///< red, green and blue of a 16-bit pixel

    int64_t storedRowBytes() const { return roundUp(packedRowBytes(width, bitCount), 4); }
    /// 16-bit pixels are delivered with 24 bits.
    int deliveredBitCount() const { return bitCount == 16 ? 24 : bitCount; }
    int64_t deliveredRowBytes() const { return packedRowBytes(width, deliveredBitCount()); }
    /// The colours that a pixel can index.
    int indexableColors() const { return bitCount <= 8 ? 1 << bitCount : 0; }
    /// The entries that the file holds.
    int64_t storedColors() const { return colorsUsed ? colorsUsed : indexableColors(); }
    /// Whether DibRowDecoder can read the pixels.
    bool isDecodable() const;
};

/// Reads the header, and the bit masks that go with it. The colour table comes next.
DibHeader readDibHeader(ByteReader& in);
std::vector<Rgb> readDibPalette(ByteReader& in, const DibHeader& header, int64_t count);

/// Writes a 40-byte header for uncompressed rows, and the colour table.
void writeDibHeader(ByteWriter& out, int width, int height, int bitCount, std::span<const Rgb> palette);
/// Writes a row of packed pixels, or of red, green, blue, in its stored form and with its padding.
void writeDibRow(ByteWriter& out, ByteView row, int width, int bitCount);

/// Delivers the rows in the order of the file, as packed pixels or as red, green, blue.
class DibRowDecoder {
public:
    enum class Status { Delivered, BitmapEnded, Delta };

    explicit DibRowDecoder(const DibHeader& header = {})
        : m_header(header)
    {
    }

    /// `row` has deliveredRowBytes(). Run-length data may end before the picture does, or ask for a jump, which is not
    /// followed.
    Status readRow(ByteReader& in, std::span<uint8_t> row);

private:
    ByteView takeStoredRow(ByteReader& in) const;
    void widenPixels(ByteView stored, std::span<uint8_t> row) const;
    Status decodeRuns(ByteReader& in, std::span<uint8_t> row);

    DibHeader m_header;
    bool m_ended = false;
};

} // namespace glancer
