/*
 * Writes a picture as a TIFF structure in one pass, going back only once. The constructor puts out
 * a provisional header and the values too large for a directory entry, while collecting the
 * entries in memory. Each writeRow then appends to the current strip or opens a new one, and
 * finish adds the strip lists and the directory and patches the header to point at it. Entries
 * that refer to data record the output position just before that data is written, so those two
 * steps must stay together.
 */
#include "engines/raster/siif_writer.h"

#include "codec/fax_encoder.h"
#include "codec/wpg.h"

#include <algorithm>

namespace glancer::engine {

namespace {

using namespace tiff;

// Two bytes of order mark, two of version and four of directory offset.
constexpr int headerBytes = 8;

/// About a kilobyte, but 20 or 10 rows where those stay below 32 KB.
int chooseRowsPerStrip(const Picture& picture, Compression compression)
{
    constexpr int64_t largeStrip = 32768;
    constexpr int64_t stripBits = 8192, codedStripBits = 4096;
    constexpr int64_t manyRows = 20, someRows = 10;
    constexpr int rowsOfWholeBytes = 8; // whatever the bits of a row
    const int64_t rowBits = int64_t(picture.size.width) * bitsPerPixelOf(picture.imageClass);
    // Eight rows of any number of bits add up to whole bytes.
    if (rowBits % 8 != 0)
        return rowsOfWholeBytes;
    // A bilevel row of 1728 pixels gives 8192 / 1728 + 1 = 5 rows, raised to 20 because 20 * 216
    // bytes is far below the limit. An RGB row of 1000 pixels gives 1, raised to 10: 20 rows would
    // take 60000 bytes, 10 take 30000.
    int64_t rows = (compression == Compression::ModifiedHuffman ? codedStripBits : stripBits) / rowBits + 1;
    if (rows < manyRows)
        rows = manyRows * picture.rowBytes() < largeStrip   ? manyRows
               : someRows * picture.rowBytes() < largeStrip ? someRows
                                                            : rows;
    return int(std::min<int64_t>(rows, picture.size.height));
}

} // namespace

SiifWriter::SiifWriter(ByteWriter& out, const Picture& picture, const SiifOptions& options)
    : m_out(out)
    , m_start(out.position())
    , m_size(picture.size)
    , m_rowBytes(picture.rowBytes())
    , m_compression(picture.imageClass == ImageClass::Bilevel ? options.bilevelCompression : Compression::None)
{
    // Comes before any output, and keeps a zero width out of the division that chooses the strip
    // size.
    require(m_size.width > 0 && m_size.height > 0, "the picture is empty");
    m_rowsPerStrip = options.rowsPerStrip ? options.rowsPerStrip : chooseRowsPerStrip(picture, m_compression);

    // Until the directory is written, the header points at an empty one.
    out.text(options.plainTiff ? "II" : "QB").u16(version).u32(headerBytes).fill(directoryBytes(0));
    describeClass(picture.imageClass);
    const bool hasSize = options.width > 0 && options.height > 0;
    // The added half rounds to the nearest whole number once the fraction is cut: 500 pixels on 3
    // inches give 167.
    describeSide(Tag::ImageWidth, m_size.width, Tag::XResolution,
                 hasSize ? m_size.width / options.width + 0.5 : picture.xDpi);
    describeSide(Tag::ImageLength, m_size.height, Tag::YResolution,
                 hasSize ? m_size.height / options.height + 0.5 : picture.yDpi);
    if (picture.imageClass == ImageClass::Palette)
        writeColorMap(picture.palette);
    add(Tag::RowsPerStrip, Type::Long, m_rowsPerStrip);
}

void SiifWriter::writeRow(ByteView row)
{
    if (m_rowsWritten++ % m_rowsPerStrip == 0) {
        m_stripOffsets.push_back(m_out.position());
        m_stripByteCounts.push_back(0);
    }
    // The encoder is made anew for each row, so no state passes from one row to the next.
    if (m_compression == Compression::ModifiedHuffman)
        FaxEncoder(m_out, FaxCoding::ModifiedHuffman, m_size.width).writeRow(row);
    else
        m_out.bytes(row.first(m_rowBytes));
    // Measured from the strip's start after each row, which holds as long as nothing else is
    // written between rows.
    m_stripByteCounts.back() = m_out.position() - m_stripOffsets.back();
    require(m_out.ok(), "imgsWStrip failed");
}

void SiifWriter::finish()
{
    require(m_rowsWritten == m_size.height, "imgsWIFD failed");
    // The lists must be out before the directory's position is taken, since they may occupy space
    // themselves.
    writeStripList(Tag::StripOffsets, m_stripOffsets);
    writeStripList(Tag::StripByteCounts, m_stripByteCounts);
    const auto directory = narrow<uint32_t>(m_out.position());
    // TIFF wants the entries in ascending order of tag, and they were added in another.
    std::ranges::sort(m_entries, {}, &Entry::tag);
    writeDirectory(m_out, m_entries);
    m_out.overwrite(m_start + 4, ByteWriter().u32(directory).view());
}

void SiifWriter::add(Tag tag, Type type, int64_t value, size_t count)
{
    m_entries.push_back({tag, type, narrow<uint32_t>(count), narrow<uint32_t>(value)});
}

void SiifWriter::describeClass(ImageClass imageClass)
{
    // Indexed by the value of ImageClass, so the order must match that enumeration. WhiteIsZero
    // fits bilevel rows, where a set bit is black.
    constexpr Photometric photometrics[] = {Photometric::WhiteIsZero, Photometric::BlackIsZero, Photometric::Rgb,
                                            Photometric::Palette};
    add(Tag::NewSubfileType, Type::Long, 0);
    add(Tag::ResolutionUnit, Type::Short, unitInch);
    add(Tag::FillOrder, Type::Short, 1);
    add(Tag::Compression, Type::Short, int(m_compression));
    add(Tag::Photometric, Type::Short, int(photometrics[int(imageClass)]));
    if (imageClass == ImageClass::Rgb) {
        add(Tag::SamplesPerPixel, Type::Short, 3);
        add(Tag::PlanarConfiguration, Type::Short, 1);
        // Three shorts take six bytes and do not fit the four of an entry, so the entry holds
        // their position.
        add(Tag::BitsPerSample, Type::Short, m_out.position(), 3);
        m_out.u16(8).u16(8).u16(8);
        return;
    }
    add(Tag::SamplesPerPixel, Type::Short, 1);
    add(Tag::BitsPerSample, Type::Short, bitsPerPixelOf(imageClass));
    if (imageClass == ImageClass::Bilevel) {
        add(Tag::MinSampleValue, Type::Short, 0);
        add(Tag::MaxSampleValue, Type::Short, 1);
    }
}

void SiifWriter::describeSide(Tag sizeTag, int pixels, Tag resolutionTag, double dpi)
{
    add(sizeTag, pixels <= UINT16_MAX ? Type::Short : Type::Long, pixels);
    add(resolutionTag, Type::Rational, m_out.position());
    // A resolution below 1, such as a missing one, is replaced by the default of Picture. The
    // denominator is 1, so only whole numbers are stored.
    m_out.u32(narrow<uint32_t>(dpi >= 1 ? dpi : Picture().xDpi)).u32(1);
}

void SiifWriter::writeColorMap(std::span<const Rgb> palette)
{
    auto colors = wpg::defaultPalette; // the display adapter's own
    require(palette.size() <= colors.size(), "imgsWColorMap failed");
    // A palette of 16 colours replaces the first 16; the rest keep their defaults.
    std::ranges::copy(palette, colors.begin());
    add(Tag::ColorMap, Type::Short, m_out.position(), 3 * colors.size());
    // TIFF stores all reds, then all greens, then all blues, as 16-bit values: 255 becomes 65280.
    for (const auto component : {&Rgb::red, &Rgb::green, &Rgb::blue}) {
        for (const Rgb& color : colors)
            m_out.u16(color.*component << 8);
    }
}

void SiifWriter::writeStripList(Tag tag, const std::vector<int64_t>& values)
{
    // A single value sits in the entry itself, where a reader expects it when the count is 1.
    if (values.size() == 1)
        return add(tag, Type::Long, values.front());
    add(tag, Type::Long, m_out.position(), values.size());
    for (const int64_t value : values)
        m_out.u32(value);
}

} // namespace glancer::engine
