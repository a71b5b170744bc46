#include "codec/lzw.h"
#include "codec/packbits.h"
#include "filters/raster/common/fax_rows.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/tiff/tiff_page.h"

namespace glancer {
namespace {

using tiff::Compression;

constexpr const char* imageEndsEarly = "the image's data ends early";

std::optional<FaxCoding> faxCodingOf(Compression compression)
{
    switch (compression) {
    case Compression::ModifiedHuffman:
        return FaxCoding::ModifiedHuffman;
    case Compression::Group3:
        return FaxCoding::Group3;
    case Compression::Group4:
        return FaxCoding::Group4;
    default:
        return std::nullopt;
    }
}

// TIFF files, and the engines' interchange streams, which are TIFF behind a text header. Each directory is a page.
class TiffReader final : public RasterReader {
    static constexpr int interchangeHeaderBytes = 80;

    PictureHeader readHeader(ByteReader& in) override
    {
        const bool interchange = in.skipIf("SIIF VER");
        in.seek(interchange ? interchangeHeaderBytes : 0);
        const std::string mark = in.text(2);
        const auto order = tiff::byteOrderOf(mark);
        require(order && interchange == (mark[0] != mark[1]), "not a TIFF file");
        in.setOrder(*order);
        in.skip(2); // version
        m_directories = tiff::directoryChain(in, in.u32(), INT16_MAX);
        require(!m_directories.empty(), "the file has no directory");

        m_page = TiffPage::read(in, m_directories.front());
        m_isFax = m_directories.size() > 1 || m_page.compression == Compression::Group3
                  || m_page.compression == Compression::Group4;
        return pageHeader();
    }

    PictureHeader pageHeader() const
    {
        PictureHeader header = rasterHeader(m_isFax ? ReaderTag::FaxTiff : ReaderTag::Tiff,
                                            m_isFax ? FilterFormatId::FaxTiff : FilterFormatId::Tiff, m_page.layout,
                                            m_page.xDpi, m_page.yDpi);
        header.pageCount = int(m_directories.size());
        return header;
    }

    RasterLayout beginRows(ByteReader& in, int page) override
    {
        m_page = TiffPage::read(in, m_directories[page - 1]);
        describePage(pageHeader());

        m_data = m_page.reversedBits ? &m_reversed.emplace(*stream, in.size()).reader() : &in;
        m_fax.reset();
        if (const auto coding = faxCodingOf(m_page.compression))
            m_fax.emplace(*coding, int(m_page.layout.width), whiteByte(m_page.layout.palette));
        m_nextStrip = 0;
        m_rowsLeftInStrip = 0;
        m_pageBegun = false;
        m_white = lightestByte(m_page.layout.palette, m_page.layout.bitsPerPixel);
        return m_page.layout;
    }

    void readRow(ByteReader&, std::span<uint8_t> row) override
    {
        if (m_rowsLeftInStrip == 0)
            beginNextStrip();
        size_t decoded = row.size();
        for (size_t filled = 0; (filled += decode(row.subspan(filled))) < row.size();) {
            // A strip codes its rows on their own: where its data ends early, the rest of its rows stay white and the
            // next strip still begins at its own first row. Strips that are one stream leave the page's rows white
            // where the last of them ends.
            const bool ownRows = m_page.rowsPerStrip < m_page.layout.height;
            if (m_fax && m_fax->begun() && ownRows) {
                m_fax->makeUp(row);
                break;
            }
            if (!m_fax && (ownRows || m_nextStrip == m_page.strips.size())) {
                endStripEarly(row.subspan(filled));
                decoded = filled;
                break;
            }
            if (beginNextStrip())
                continue;
            require(m_fax.has_value(), imageEndsEarly);
            m_fax->makeUp(row);
            break;
        }
        m_pageBegun = true;
        --m_rowsLeftInStrip;

        if (m_page.differenced) {
            const size_t pixelBytes = m_page.layout.bitsPerPixel / 8;
            for (size_t i = pixelBytes; i < decoded; ++i)
                row[i] += row[i - pixelBytes];
        }
    }

    /// The rest of the row, and of the strip's rows, are white. A page of which nothing could be read is refused.
    void endStripEarly(std::span<uint8_t> rest)
    {
        require(m_page.compression != Compression::Lzw || m_lzw.status() != LzwStatus::BadCode,
                "the image's data is damaged");
        require(m_pageBegun || std::ssize(rest) < m_page.layout.rowBytes(), imageEndsEarly);
        std::ranges::fill(rest, m_white);
        m_stripEnded = true;
        keepComplaint(FormatError(imageEndsEarly)); // for whoever asks how the picture came out; it changes no result
    }

    bool beginNextStrip()
    {
        if (m_nextStrip == m_page.strips.size())
            return false;
        m_strip = m_page.strips[m_nextStrip++];
        m_rowsLeftInStrip = m_page.rowsPerStrip;
        m_stripEnded = false;
        m_data->seek(m_strip.begin);
        const BitReader<BitOrder::HighFirst> bits(*m_data, m_strip.end - m_strip.begin);
        if (m_fax)
            m_fax->start(bits);
        else if (m_page.compression == Compression::Lzw)
            m_lzw.start(bits);
        return true;
    }

    /// Returns how much of `into` the strip could fill.
    size_t decode(std::span<uint8_t> into)
    {
        if (m_stripEnded)
            return 0;
        if (m_fax)
            return m_fax->read(into) ? into.size() : 0;
        if (m_page.compression == Compression::Lzw)
            return m_lzw.read(into);
        if (m_page.compression == Compression::PackBits)
            return unpackBits(*m_data, into, {.inputEnd = m_strip.end}).produced;
        const size_t count = std::min(std::ssize(into), m_strip.end - m_data->position());
        m_data->read(into.first(count));
        return count;
    }

    std::vector<uint32_t> m_directories;
    bool m_isFax = false;
    TiffPage m_page{};

    std::optional<ReversedBitsStream> m_reversed;
    ByteReader* m_data = nullptr;
    TiffPage::Strip m_strip{};
    size_t m_nextStrip = 0;
    int64_t m_rowsLeftInStrip = 0;
    bool m_stripEnded = false; ///< its data ran out, and its rows are made up
    bool m_pageBegun = false;  ///< a row of the page has been delivered
    uint8_t m_white = 0xFF;
    std::optional<FaxRows> m_fax;
    TiffLzwDecoder m_lzw;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::TiffReader, TIF)
