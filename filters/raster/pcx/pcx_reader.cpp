/*
 * Reads a PCX picture as bilevel, indexed or true-colour rows. The header decides the layout and
 * the palette, which may have to be fetched from the end of the file, so beginRows seeks back to
 * the pixels before the first row. Each row is decoded into a line buffer that holds the planes
 * one after another, and is then copied or merged into packed pixels according to the number of
 * planes.
 */
#include "filters/raster/common/pixels.h"
#include "filters/raster/pcx/pcx_page.h"

namespace glancer {
namespace {

constexpr Rgb builtInPalette[pcx::headerColors] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x81}, {0x00, 0x81, 0x00}, {0x00, 0x81, 0x81},
    {0x81, 0x00, 0x00}, {0x60, 0x00, 0x81}, {0x81, 0x50, 0x00}, {0x30, 0x30, 0x30},
    {0xA0, 0xA0, 0xA0}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};

bool isSupported(const pcx::Header& header)
{
    // True colour is read from three planes of 8 bits; the order of the samples in one plane of 24 is not known.
    constexpr std::pair<int, int> planesAndBits[] = {{1, 1}, {1, 4}, {1, 8}, {3, 8}, {4, 1}};
    return std::ranges::count(planesAndBits, std::pair(header.planes, header.bitsPerPlane)) > 0;
}

/// The palette ends the file, but for the end-of-file marks with which transfer programs fill their last block.
std::optional<std::vector<Rgb>> readLargePalette(ByteReader& in)
{
    constexpr int64_t paletteBytes = 1 + 3 * 256;
    constexpr uint8_t endOfFileMark = 0x1A;
    if (in.size() < pcx::headerBytes + paletteBytes)
        return std::nullopt;
    // First guess: the mark and its 768 bytes of colours are the last 769 bytes of the file.
    int64_t start = in.size() - paletteBytes;
    in.seek(start);
    // With 100 end-of-file marks behind the palette, the guess is 100 bytes too late and moves
    // back by that many. At most 769 marks are counted, as the search stays within the tail. The
    // byte at the new start must still be the palette's mark, or there is no large palette.
    if (const ByteView tail = in.take(paletteBytes); tail.front() != pcx::largePaletteMark)
        start -=
            std::find_if(tail.rbegin(), tail.rend(), [](int byte) { return byte != endOfFileMark; }) - tail.rbegin();
    if (start < pcx::headerBytes)
        return std::nullopt;
    in.seek(start);
    return in.u8() == pcx::largePaletteMark ? std::optional(readPalette(in, 256)) : std::nullopt;
}

std::vector<Rgb> readColors(ByteReader& in, const pcx::Header& header, int bitsPerPixel)
{
    const bool hasPalette = header.version != pcx::versionWithoutPalette;
    // Two equal colours would make a bilevel picture invisible, so black and white replace them.
    if (bitsPerPixel == 1 && (!hasPalette || header.palette[0] == header.palette[1]))
        return {black, white};
    if (bitsPerPixel == 8 && header.version == pcx::versionWithLargePalette) {
        if (auto palette = readLargePalette(in))
            return *palette;
    }
    // The 16 colours overwrite the start of a grey ramp, and the result is cut to the depth: 2
    // entries for 1 bit, 16 for 4. At 8 bits without a large palette, entries 16 to 255 stay grey.
    std::vector<Rgb> palette = greyRamp(256);
    std::ranges::copy(hasPalette ? std::span<const Rgb>(header.palette) : builtInPalette, palette.begin());
    palette.resize(1 << bitsPerPixel);
    return palette;
}

void mergeColorPlanes(ByteView line, std::span<uint8_t> row)
{
    // A plane may be longer than the picture is wide, so its length comes from the line and the
    // number of pixels from the row.
    const size_t planeBytes = line.size() / 3;
    for (size_t plane = 0; plane < 3; ++plane) {
        for (size_t x = 0; x < row.size() / 3; ++x)
            row[3 * x + plane] = line[plane * planeBytes + x];
    }
}

// Each byte of the row holds two pixels of 4 bits, and each plane gives one bit to both. The table
// spreads a pair of bits over the two halves of a byte. For i = 5 the pair is bits 5 and 4 of byte
// 1 in each plane; with 10 in plane 0, 11 in plane 2 and zeros elsewhere, 0x10 | 0x11 << 2 gives
// 0x54, the pixels 5 and 4.
void mergeBitPlanes(ByteView line, std::span<uint8_t> row)
{
    constexpr uint8_t lowBitsOfPair[] = {0x00, 0x01, 0x10, 0x11};
    const size_t planeBytes = line.size() / 4;
    for (size_t i = 0; i < row.size(); ++i) {
        int pair = 0;
        for (size_t plane = 0; plane < 4; ++plane)
            pair |= lowBitsOfPair[line[plane * planeBytes + i / 4] >> (6 - i % 4 * 2) & 3] << plane;
        row[i] = uint8_t(pair);
    }
}

class PcxReader final : public RasterReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        const auto header = pcx::Header::read(in);
        require(isSupported(header), "the depth is not supported");
        const int bits = header.planes * header.bitsPerPlane;
        m_planes = header.planes;
        // Holds the planes of a line together, because readLine decodes them in one go and a run
        // may pass from one plane into the next.
        m_line.resize(header.planes * header.bytesPerPlane);
        m_layout = {
            .width = header.width(), .height = header.height(), .bitsPerPixel = bits, .colorModel = ColorModel::Rgb};
        if (bits <= 8) {
            m_layout.colorModel = bits == 1 ? ColorModel::Bilevel : ColorModel::Indexed;
            m_layout.palette = readColors(in, header, bits);
            m_layout.paddingByte = whiteByte(m_layout.palette);
        }

        PictureHeader picture = rasterHeader(ReaderTag::Pcx, FilterFormatId::Pcx, m_layout, header.xDpi, header.yDpi);
        picture.bounds = header.bounds;
        return picture;
    }

    RasterLayout beginRows(ByteReader& in, int) override
    {
        in.seek(pcx::headerBytes);
        return m_layout;
    }

    void readRow(ByteReader& in, std::span<uint8_t> row) override
    {
        // When the file ends inside a line, the part already decoded stays in m_line and the whole
        // row is filled instead.
        if (!pcx::readLine(in, m_line))
            std::ranges::fill(row, 0xFF);
        else if (m_planes == 3)
            mergeColorPlanes(m_line, row);
        else if (m_planes == 4)
            mergeBitPlanes(m_line, row);
        else
            std::copy_n(m_line.begin(), row.size(), row.begin());
    }

    RasterLayout m_layout{};
    int m_planes = 1;
    Bytes m_line;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::PcxReader, PCX)
