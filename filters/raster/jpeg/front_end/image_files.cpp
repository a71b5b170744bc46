/*
 * Turns GIF and Targa files into row streams, and row streams back into such files. A reader
 * parses the header at once and returns a closure that delivers rows from the top; if the file
 * stores them in another order, the whole picture is decoded before the reader returns. Writers
 * draw exactly as many rows as the height, so a stream serves one pass. Rows with a colour map
 * stay indices until samplesOf looks them up.
 */
#include "filters/raster/jpeg/front_end/image_files.h"

#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_input.h"
#include "filters/raster/gif/gif_output.h"
#include "filters/raster/targa/targa_file.h"

namespace glancer::jpeg {

namespace {

constexpr size_t mappedColors = 256;

/// Turns rows that come in the order of a file into rows from the top down. Unless they do already, all are held.
std::function<ByteView()> fromTheTop(RowOrder order, int height, const std::function<Bytes()>& readStoredRow)
{
    if (order == RowOrder::TopDown)
        return [=, row = Bytes()]() mutable { return ByteView(row = readStoredRow()); };
    // A stored row may belong further down, so each goes to its place first: of three rows from
    // the bottom up, the first one read lands in rows[2].
    std::vector<Bytes> rows(height);
    for (const int y : rowPlaces(order, height))
        rows[y] = readStoredRow();
    // The caller must draw no more rows than the height, since y only counts up.
    return [rows = std::move(rows), y = 0]() mutable { return ByteView(rows[y++]); };
}

/// Damaged codes are passed over, and pixels for which there are none have the index 0.
class ForgivingGifRows {
public:
    ForgivingGifRows(ByteReader& in, const GifHeader& header)
        : m_data(in)
        , m_width(header.width)
    {
        m_decoder.start(m_data.bits(), header.literalBits);
    }

    Bytes next()
    {
        Bytes row(m_width);
        size_t filled = 0;
        // A bad code ends a read early; the loop forgives it and goes on behind the pixels already
        // filled, until the row is full or the decoder stops for another reason.
        while ((filled += m_decoder.read(std::span(row).subspan(filled))) < row.size()
               && m_decoder.status() == LzwStatus::BadCode)
            m_decoder.forgiveBadCode();
        // A row that the codes leave short is accepted only if the data is whole.
        require(filled == row.size() || m_data.isWhole(), "Premature EOF in GIF file");
        return row;
    }

private:
    GifImageData m_data;
    GifLzwDecoder m_decoder;
    int m_width;
};

} // namespace

ByteView samplesOf(ByteView indices, std::span<const Rgb> colorMap, bool grey, Bytes& buffer)
{
    buffer.resize(indices.size() * (grey ? 1 : 3));
    for (auto sample = buffer.begin(); const uint8_t index : indices) {
        const Rgb color = index < colorMap.size() ? colorMap[index] : black;
        *sample++ = color.red;
        // A grey sample is just the red of its colour, which suffices where a map's three
        // components are equal.
        if (!grey) {
            *sample++ = color.green;
            *sample++ = color.blue;
        }
    }
    return buffer;
}

ByteView RowStream::nextSamples(Bytes& buffer) const
{
    const ByteView row = nextRow();
    // Without a map the row passes straight through and the buffer stays untouched, so the view
    // lasts only until the next row is drawn.
    return colorMap.empty() ? row : samplesOf(row, colorMap, grey, buffer);
}

GifHeader gifHeaderOf(const RowStream& picture)
{
    return GifHeader::written(picture.width, picture.height,
                              picture.colorMap.empty() ? greyRamp(mappedColors) : picture.colorMap);
}

RowStream readGif(ByteReader& in)
{
    const auto header = GifHeader::read(in, GifHeader::StrayBytes::Skipped);
    // Shared because std::function copies its target: every copy of the closure goes on with the
    // same decoder.
    const auto rows = std::make_shared<ForgivingGifRows>(in, header);
    return {.width = header.width,
            .height = header.height,
            .grey = false,
            .colorMap = header.palette.empty() ? greyRamp(1 << header.colorBits) : header.palette,
            .nextRow = fromTheTop(header.interlaced ? RowOrder::Interlaced : RowOrder::TopDown, header.height,
                                  [rows] { return rows->next(); })};
}

RowStream readTarga(ByteReader& in)
{
    const auto header = TargaHeader::read(in);
    const bool mapped = header.kind == TargaHeader::Kind::ColorMapped;
    // A map that is claimed must be there, and a mapped picture must claim one. Other kinds may
    // carry a map too, but it is left out of the stream below.
    require(!header.interleaved && (header.claimsColorMap ? !header.colorMap.empty() : !mapped),
            "Invalid or unsupported Targa file");
    // Thus an index byte can be used in the map as it stands, with no offset.
    require(header.colorMap.size() <= mappedColors && header.firstIndex == 0, "Colormap too large");

    const auto readRow = [&in, decoder = TargaRowDecoder(header, TargaRowDecoder::Widening::Truncated),
                          rowBytes = header.width * (header.pixelBytes == 1 ? 1 : 3)]() mutable {
        Bytes row(rowBytes);
        decoder.readRow(in, row);
        return row;
    };
    return {.width = header.width,
            .height = header.height,
            .grey = header.kind == TargaHeader::Kind::Grey,
            .colorMap = mapped ? header.colorMap : std::vector<Rgb>(),
            .nextRow = fromTheTop(header.topDown ? RowOrder::TopDown : RowOrder::BottomUp, header.height, readRow)};
}

void writeGif(ByteWriter& out, const RowStream& picture)
{
    GifOutput gif(out, gifHeaderOf(picture));
    for (int y = 0; y < picture.height; ++y)
        gif.writeRow(picture.nextRow());
    gif.finish();
}

void writeTarga(ByteWriter& out, const RowStream& picture)
{
    using enum TargaHeader::Kind;
    // Grey is tested first, so a grey picture with a map is looked up and stored as levels, not as
    // indices.
    const auto kind = picture.grey ? Grey : picture.colorMap.empty() ? TrueColor : ColorMapped;
    const TargaHeader header{.kind = kind,
                             .width = picture.width,
                             .height = picture.height,
                             .pixelBytes = kind == TrueColor ? 3 : 1,
                             .topDown = true,
                             .colorMap = kind == ColorMapped ? picture.colorMap : std::vector<Rgb>()};
    header.write(out);
    Bytes buffer;
    for (int y = 0; y < picture.height; ++y) {
        if (kind == TrueColor)
            writeTargaColors(out, picture.nextRow());
        else
            out.bytes(kind == Grey ? picture.nextSamples(buffer) : picture.nextRow());
    }
}

} // namespace glancer::jpeg
