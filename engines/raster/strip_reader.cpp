/*
 * Hands out a picture's rows one at a time from separately stored strips. readRow asks decodeRow
 * for a row and lets beginStrip move on when the current strip has none, so strips are taken in
 * the order of their offsets. Both share the input's position and one row buffer, which the next
 * call overwrites. Differencing is undone last, on the complete row.
 */
#include "engines/raster/strip_reader.h"

#include "codec/packbits.h"

namespace glancer::engine {

namespace {

using tiff::Compression;

constexpr const char* endsEarly = "the picture's data ends early";

} // namespace

StripReader::StripReader(ByteReader& in, const ImageRecord& image)
    : m_in(in)
    , m_image(image)
    , m_row(image.storedRowBytes())
{
    if (image.compression == Compression::ModifiedHuffman && image.picture.imageClass == ImageClass::Bilevel)
        m_fax.emplace(FaxCoding::ModifiedHuffman, image.picture.size.width);
    else if (image.compression == Compression::Lzw)
        m_lzw.emplace();
}

std::span<uint8_t> StripReader::readRow()
{
    // A strip that ends at a row boundary before its promised count gives way to the next one. The
    // loop ends with a full row, or with the throw in beginStrip once no strip is left.
    while (m_rowsLeft == 0 || !decodeRow())
        beginStrip();
    --m_rowsLeft;
    if (m_image.differenced) {
        // Left to right, so that each sum uses a restored neighbour: with 3 samples, 10 20 30 1 1
        // 1 becomes 10 20 30 11 21 31.
        for (size_t at = m_image.samplesPerPixel; at < m_row.size(); ++at)
            m_row[at] += m_row[at - m_image.samplesPerPixel];
    }
    return m_row;
}

void StripReader::beginStrip()
{
    const size_t strip = m_nextStrip++;
    require(strip < m_image.stripOffsets.size(), endsEarly);
    m_in.seek(m_image.stripOffsets[strip]);

    // What a file says of its only strip is often wrong, and is not needed.
    const bool isOnly = m_image.stripOffsets.size() == 1;
    const bool isCounted = !isOnly && strip < m_image.stripByteCounts.size();
    const int64_t bytes = std::min<int64_t>(m_in.remaining(), isCounted ? m_image.stripByteCounts[strip] : INT64_MAX);
    m_stripEnd = m_in.position() + bytes;
    m_rowsLeft = isOnly || m_image.rowsPerStrip == 0 ? m_image.picture.size.height : m_image.rowsPerStrip;
    if (m_fax)
        m_fax->start(FaxDecoder::Bits(m_in, bytes));
    if (m_lzw)
        m_lzw->start(BitReader<BitOrder::HighFirst>(m_in, bytes));
}

bool StripReader::decodeRow()
{
    if (m_fax) {
        const FaxStatus status = m_fax->readRow(m_row);
        require(status == FaxStatus::Complete || status == FaxStatus::NoRow, "the picture's data is damaged");
        return status == FaxStatus::Complete;
    }

    size_t produced = 0;
    if (m_lzw) {
        produced = m_lzw->read(m_row);
    } else if (m_image.compression == Compression::PackBits) {
        const UnpackResult result = unpackBits(m_in, m_row, {.inputEnd = m_stripEnd});
        require(!result.overran, "a run passes the end of its row");
        produced = result.produced;
    } else {
        require(m_image.compression == Compression::None, "UNKNOWN COMPRESSION SCHEME");
        produced = std::min<size_t>(m_row.size(), m_stripEnd - m_in.position());
        m_in.read(std::span(m_row).first(produced));
    }
    // Part of a row is an error, while nothing at all means that the strip is used up.
    require(produced == 0 || produced == m_row.size(), endsEarly);
    return produced != 0;
}

} // namespace glancer::engine
