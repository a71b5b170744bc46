/*
 * Reads and writes TARGA headers and decodes rows of pixels. TargaHeader::read leaves the input at
 * the first pixel, past the identification and the colour map. A TargaRowDecoder built from that
 * header then delivers one row per call, unpacking runs, undoing a right-to-left order and turning
 * stored colours into red, green, blue. Because packets may cross rows, one decoder must read the
 * rows in file order from the first, and a second pass needs a new decoder.
 */
#include "filters/raster/targa/targa_file.h"

#include "codec/kernels.h"

#include <algorithm>
#include <cstring>

namespace glancer {

namespace {

constexpr int runLengthType = 8;
constexpr int mapEntryBits = 24;

// The descriptor's flags.
constexpr int rightToLeftFlag = 0x10;
constexpr int topDownFlag = 0x20;
constexpr int interleaveField = 0xC0;

constexpr int repeatFlag = 0x80;

// Pixels of several bytes must be true colour. Single bytes are grey levels or indices, and
// indices need a map to look up.
bool fitsKind(const TargaHeader& header)
{
    using enum TargaHeader::Kind;
    if (header.pixelBytes > 1)
        return header.kind == TrueColor;
    return header.kind == Grey || (header.kind == ColorMapped && !header.colorMap.empty());
}

} // namespace

TargaHeader TargaHeader::read(ByteReader& in)
{
    const int identificationBytes = in.u8(), mapType = in.u8(), type = in.u8();
    const int first = in.u16(), mapLength = in.u16(), entryBits = in.u8();
    in.skip(4); // origin
    const int columns = in.u16(), rows = in.u16(), pixelBits = in.u8(), descriptor = in.u8();
    in.skip(identificationBytes);
    require(mapType <= 1 && (mapLength == 0 || entryBits == mapEntryBits), "the colour map is not supported");
    // Accepts 8, 15, 16, 24 and 32 bits. The rounding below gives 15 bits the same two bytes as
    // 16, while (24 + 1) / 8 stays 3.
    require(pixelBits == 15 || (pixelBits % 8 == 0 && pixelBits >= 8 && pixelBits <= 32), "the depth is not supported");

    // Types 9 to 11 are the run-length forms of 1 to 3, so clearing that bit leaves the kind. Any
    // other number becomes a Kind without a name, which fitsKind turns down.
    TargaHeader header{.kind = Kind(type & ~runLengthType),
                       .width = columns,
                       .height = rows,
                       .pixelBytes = (pixelBits + 1) / 8,
                       .topDown = bool(descriptor & topDownFlag),
                       .firstIndex = mapLength > 0 ? first : 0,
                       .claimsColorMap = mapType == 1,
                       .runLengths = bool(type & runLengthType),
                       .rightToLeft = bool(descriptor & rightToLeftFlag),
                       .interleaved = bool(descriptor & interleaveField)};
    // The map is read for true-colour files as well, since the pixels begin behind it. Entries are
    // stored as blue, green, red.
    for (int i = 0; i < mapLength; ++i) {
        const ByteView entry = in.take(3);
        header.colorMap.push_back({entry[2], entry[1], entry[0]});
    }
    // Has to follow the loop, as the check asks whether the map has entries.
    require(fitsKind(header), "the kind of image is not supported");
    return header;
}

// The run-length, right-to-left and interleaving flags are not written, so the rows that follow
// must be plain and left to right. The identification's length has one byte, which limits it to
// 255 characters.
void TargaHeader::write(ByteWriter& out, std::string_view identification) const
{
    out.u8(std::ssize(identification)).u8(!colorMap.empty()).u8(int(kind));
    out.u16(firstIndex).u16(std::ssize(colorMap)).u8(colorMap.empty() ? 0 : mapEntryBits);
    out.u16(0).u16(0).u16(width).u16(height).u8(8 * pixelBytes).u8(topDown ? topDownFlag : 0);
    out.text(identification);
    for (const Rgb& color : colorMap)
        out.bytes({color.blue, color.green, color.red});
}

TargaRowDecoder::TargaRowDecoder(const TargaHeader& header, Widening widening)
    : m_pixelBytes(header.pixelBytes)
    , m_runLengths(header.runLengths)
    , m_rightToLeft(header.rightToLeft)
    , m_widening(widening)
    , m_stored(header.width * header.pixelBytes)
{
}

void TargaRowDecoder::readRow(ByteReader& in, std::span<uint8_t> row)
{
    if (m_runLengths)
        unpackRow(in);
    else
        in.read(m_stored);

    if (m_pixelBytes == 1) {
        std::ranges::copy(m_stored, row.begin());
        if (m_rightToLeft)
            std::ranges::reverse(row);
        return;
    }
    const size_t width = row.size() / 3;
    for (size_t x = 0; x < width; ++x) {
        const size_t column = m_rightToLeft ? width - 1 - x : x;
        const Rgb color = colorOf(ByteView(m_stored).subspan(column * m_pixelBytes, m_pixelBytes));
        // Relies on Rgb starting with its red, green and blue bytes in that order.
        std::memcpy(&row[3 * x], &color, 3);
    }
}

void TargaRowDecoder::unpackRow(ByteReader& in)
{
    // Both the row and the packet are whole numbers of pixels, so each piece is too. What is left
    // of a packet after the last piece stays in the members for the next row.
    for (std::span<uint8_t> rest = m_stored; !rest.empty();) {
        if (m_leftInPacket == 0) {
            const int packet = in.u8();
            // Counted in bytes: 0x82 with pixels of 3 bytes repeats (2 + 1) * 3 = 9 bytes.
            m_leftInPacket = ((packet & ~repeatFlag) + 1) * m_pixelBytes;
            m_repeating = packet & repeatFlag;
            if (m_repeating)
                std::ranges::copy(in.take(m_pixelBytes), m_repeated.begin());
        }
        const std::span piece = rest.first(std::min(m_leftInPacket, rest.size()));
        if (m_repeating) {
            std::copy_n(m_repeated.begin(), m_pixelBytes, piece.begin());
            // Each byte copies the one a pixel earlier, so the first pixel spreads through the
            // piece. This must run forward, as it reads what it has just written.
            for (size_t i = m_pixelBytes; i < piece.size(); ++i)
                piece[i] = piece[i - m_pixelBytes];
        } else {
            std::ranges::copy(in.take(std::ssize(piece)), piece.begin());
        }
        m_leftInPacket -= piece.size();
        rest = rest.subspan(piece.size());
    }
}

Rgb TargaRowDecoder::colorOf(ByteView pixel) const
{
    // The fourth byte of a 32-bit pixel is ignored.
    if (pixel.size() > 2)
        return {pixel[2], pixel[1], pixel[0]};
    const int packed = pixel[0] | pixel[1] << 8;
    const int rounding = m_widening == Widening::Rounded ? 15 : 0;
    // Adding 15 before dividing by 31 rounds to the nearest value: 16 becomes 4095 / 31 = 132, but
    // 131 when truncated. 0 and 31 give 0 and 255 either way. The mask drops the top bit of the
    // 16.
    const auto widened = [&](int shift) { return uint8_t(((packed >> shift & 31) * 255 + rounding) / 31); };
    return {widened(10), widened(5), widened(0)};
}

void writeTargaColors(ByteWriter& out, ByteView row)
{
    Bytes stored(row.size());
    copySwappingRedAndBlue(row, stored);
    out.bytes(stored);
}

} // namespace glancer
