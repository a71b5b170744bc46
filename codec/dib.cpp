/*
 * Turns stored Windows and OS/2 bitmaps into rows of pixels, and writes uncompressed ones. Reading
 * goes forward through one ByteReader: the header comes first, then the colour table, then a call
 * of readRow() for each row. The header settles how the rest is read: its size gives the width of
 * a colour entry, and its compression and bit count choose between plain rows, widened 16-bit
 * pixels and runs. Between rows the decoder keeps nothing but whether the run-length data has
 * ended.
 */
#include "codec/dib.h"

#include "codec/kernels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace glancer {

namespace {

// Five bits for each colour; the top bit of the pixel belongs to none.
constexpr std::array<uint32_t, 3> masks555{0x7C00, 0x03E0, 0x001F};

// What the second byte means after a count of 0. Greater values are themselves counts of literal
// pixels, so such a stretch has at least 3.
enum RleEscape : uint8_t { EndOfLine, EndOfBitmap, Delta };

/// The fields of a Windows or OS/2 2.x header, of which a short header may lack the later ones.
void readLongHeader(ByteView stored, DibHeader& header)
{
    // Fields that a short header lacks stay 0, which reads as no compression and a full colour
    // table. The room past 40 bytes takes the masks that a longer header holds itself.
    std::array<uint8_t, DibHeader::windowsSize + sizeof header.masks> padded{};
    std::ranges::copy(stored.first(std::min(stored.size(), padded.size())), padded.begin());
    ByteReader in(padded);
    in.skip(4); // size
    header.width = in.i32();
    // Held in 64 bits because the lowest 32-bit height has no positive counterpart; narrow() then
    // refuses it.
    const int64_t height = in.i32();
    header.height = narrow<int32_t>(std::abs(height));
    header.topDown = height < 0;
    in.skip(2); // planes
    header.bitCount = in.u16();
    header.compression = DibCompression(in.u32());
    in.skip(12); // size of the pixel data, resolution
    header.colorsUsed = in.u32();
    in.skip(4); // important colours
    for (uint32_t& mask : header.masks)
        mask = in.u32();
}

/// Places pixels in a row of 4 or 8 bits, and drops those beyond its end.
class RunRow {
public:
    RunRow(std::span<uint8_t> row, const DibHeader& header)
        : m_row(row)
        , m_width(header.width)
        , m_nibbles(header.bitCount == 4)
    {
        // putNibbles() only sets bits, so it needs a cleared row. Pixels that no run reaches keep
        // index 0.
        std::ranges::fill(row, 0);
    }

    void repeat(int count, uint8_t value)
    {
        if (m_nibbles)
            putNibbles(count, [=](int) { return value; });
        else
            std::fill_n(m_row.begin() + m_x, fitting(count), value);
        m_x += fitting(count);
    }

    void copy(int count, ByteView bytes)
    {
        if (m_nibbles)
            putNibbles(count, [=](int index) { return bytes[index]; });
        else
            std::copy_n(bytes.begin(), fitting(count), m_row.begin() + m_x);
        m_x += fitting(count);
    }

private:
    // m_x never passes the width, so this is 0, not negative, once the row is full.
    int fitting(int count) const { return std::min(count, m_width - m_x); }

    void putNibbles(int count, auto byteAt)
    {
        for (int i = 0; i < fitting(count); ++i) {
            // The high nibble comes first on both sides, but source and target may be out of step.
            // Repeating 0xAB for 3 pixels from m_x = 1 puts A in the low half of byte 0, then B
            // and A in byte 1.
            const int pixel = i % 2 ? byteAt(i / 2) & 0x0F : byteAt(i / 2) >> 4;
            m_row[(m_x + i) / 2] |= (m_x + i) % 2 ? pixel : pixel << 4;
        }
    }

    std::span<uint8_t> m_row;
    int m_width;
    bool m_nibbles;
    int m_x = 0;
};

} // namespace

bool DibHeader::isDecodable() const
{
    switch (compression) {
    case DibCompression::None:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24;
    case DibCompression::Rle8:
        return bitCount == 8;
    case DibCompression::Rle4:
        return bitCount == 4;
    case DibCompression::BitFields:
        return bitCount == 16;
    }
    return false;
}

DibHeader readDibHeader(ByteReader& in)
{
    constexpr uint32_t shortestLongHeader = 16;
    // Only peeked at, so that the header taken below still begins with its size field.
    DibHeader header{.size = ByteReader(in.peek(4)).u32()};
    if (header.size == DibHeader::os2Size) {
        ByteReader fields(in.take(header.size).subspan(4));
        header.width = fields.u16();
        header.height = fields.u16();
        fields.skip(2); // planes
        header.bitCount = fields.u16();
    } else {
        require(header.size >= shortestLongHeader, "the bitmap's header is too short");
        readLongHeader(in.take(header.size), header);
    }
    require(header.width > 0 && header.height > 0, "the bitmap is empty");

    // Without bit fields, whatever a long header holds in the place of the masks is overridden.
    // With them, a 40-byte header is followed by the masks, which must be consumed here for the
    // colour table to come next.
    if (header.compression != DibCompression::BitFields) {
        header.masks = masks555;
    } else if (header.size == DibHeader::windowsSize) {
        for (uint32_t& mask : header.masks)
            mask = in.number<uint32_t>(ByteOrder::Little);
    }
    return header;
}

std::vector<Rgb> readDibPalette(ByteReader& in, const DibHeader& header, int64_t count)
{
    const size_t entryBytes = header.size == DibHeader::os2Size ? 3 : 4;
    const ByteView entries = in.take(count * int64_t(entryBytes));
    std::vector<Rgb> palette;
    for (size_t at = 0; at < entries.size(); at += entryBytes)
        palette.push_back({entries[at + 2], entries[at + 1], entries[at]});
    return palette;
}

void writeDibHeader(ByteWriter& out, int width, int height, int bitCount, std::span<const Rgb> palette)
{
    out.u32(DibHeader::windowsSize).u32(width).u32(height).u16(1).u16(bitCount);
    out.fill(16); // compression, size of the pixel data, resolution
    out.u32(std::ssize(palette)).u32(0);
    for (const Rgb& color : palette)
        out.bytes({color.blue, color.green, color.red, 0});
}

void writeDibRow(ByteWriter& out, ByteView row, int width, int bitCount)
{
    const ByteView pixels = row.first(packedRowBytes(width, bitCount));
    if (bitCount == 24) {
        Bytes stored(pixels.size());
        copySwappingRedAndBlue(pixels, stored);
        out.bytes(stored);
    } else {
        out.bytes(pixels);
    }
    // Rows fill whole groups of 4 bytes: 3 pixels of 24 bits take 9 bytes and 3 of padding.
    out.fill(roundUp(std::ssize(pixels), 4) - pixels.size());
}

DibRowDecoder::Status DibRowDecoder::readRow(ByteReader& in, std::span<uint8_t> row)
{
    if (m_header.compression == DibCompression::Rle8 || m_header.compression == DibCompression::Rle4)
        return decodeRuns(in, row);

    const ByteView stored = takeStoredRow(in);
    if (m_header.bitCount == 16)
        widenPixels(stored, row);
    else if (m_header.bitCount == 24)
        copySwappingRedAndBlue(stored.first(row.size()), row);
    else
        std::memcpy(row.data(), stored.first(row.size()).data(), row.size());
    return Status::Delivered;
}

/// Some programs leave out the padding of the last row.
ByteView DibRowDecoder::takeStoredRow(ByteReader& in) const
{
    // For a row of 9 bytes stored as 12, 10 remaining bytes are all taken, while with 7 left it
    // still asks for 9, as the pixels themselves cannot be missing.
    return in.take(
        std::clamp(in.remaining(), packedRowBytes(m_header.width, m_header.bitCount), m_header.storedRowBytes()));
}

/// A field's bits become the high bits of its byte.
void DibRowDecoder::widenPixels(ByteView stored, std::span<uint8_t> row) const
{
    ByteReader pixels(stored);
    for (size_t at = 0; at < row.size();) {
        const uint32_t pixel = pixels.u16();
        // Shifting by the mask's width puts its top bit at bit 7: 0x03E0 under its own mask
        // becomes 0x3E000, then 0xF8. The 64 bits keep a high mask from losing bits, and an empty
        // mask gives 0.
        for (const uint32_t mask : m_header.masks)
            row[at++] = uint8_t(uint64_t(pixel & mask) << 8 >> std::bit_width(mask));
    }
}

DibRowDecoder::Status DibRowDecoder::decodeRuns(ByteReader& in, std::span<uint8_t> row)
{
    // Nothing is read and the row is left untouched.
    if (m_ended)
        return Status::BitmapEnded;
    RunRow pixels(row, m_header);
    // Only an escape ends the row, not a full width, so surplus runs are still read and the next
    // row starts at its own codes.
    for (;;) {
        const uint8_t count = in.u8();
        const uint8_t value = in.u8();
        if (count > 0) {
            pixels.repeat(count, value);
        } else if (value > RleEscape::Delta) {
            // Literal pixels are padded to an even number of bytes: 5 pixels of 4 bits take 3
            // bytes, stored as 4.
            pixels.copy(value, in.take(roundUp(packedRowBytes(value, m_header.bitCount), 2)));
        } else {
            // The row in which the end of the bitmap comes still counts as delivered; the next
            // call reports the end. A delta ends the decoding too, with its operands unread.
            m_ended = value != EndOfLine;
            return value == RleEscape::Delta ? Status::Delta : Status::Delivered;
        }
    }
}

} // namespace glancer
