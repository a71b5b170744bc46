/*
 * Takes the picture's size from the header or, without one, from the caller, and notes where the
 * data starts so that each pass can return there. For fax data, each pass then settles the order
 * of bits and starts a new decoder, from which the rows are drawn.
 */
#include "filters/raster/oda/oda_reader.h"

namespace glancer {

namespace {

/// A page closes with two end-of-line codes in a row, which are found only in the order of bits that the file has.
bool isStoredHighBitFirst(ByteReader& in)
{
    constexpr int tailBits = 32;
    constexpr int endOfLineZeros = 11;
    if (in.size() < tailBits / 8)
        return true;
    in.seek(in.size() - tailBits / 8);
    const auto tail = in.number<uint32_t>(ByteOrder::Big);
    bool lastOneClosedCode = false;
    // A tail of 00 00 10 01 has ones after 19 and 11 zeros, so two codes close in a row. With the
    // bits of each byte reversed it is 00 00 08 80, whose second one follows only 3 zeros.
    for (int bit = tailBits - 1, zeros = 0; bit >= 0; --bit) {
        if (!(tail >> bit & 1)) {
            ++zeros;
            continue;
        }
        const bool closesCode = zeros >= endOfLineZeros;
        if (closesCode && lastOneClosedCode)
            return true;
        lastOneClosedCode = closesCode;
        zeros = 0;
    }
    return false;
}

} // namespace

PictureHeader OdaReader::readHeader(ByteReader& in)
{
    if (in.skipIf(m_format.magic)) {
        m_layout.width = in.i16();
        m_layout.height = in.i16();
    } else {
        require(context->pictureInfo != nullptr, "the picture's size is not known");
        m_layout.width = context->pictureInfo->pixelsPerLine;
        m_layout.height = context->pictureInfo->lineCount;
    }
    m_dataPosition = in.position();
    return rasterHeader(m_format.tag, m_format.id, m_layout);
}

RasterLayout OdaReader::beginRows(ByteReader& in, int)
{
    in.seek(m_dataPosition);
    beginData(in, m_layout);
    return m_layout;
}

void OdaFaxReader::beginData(ByteReader& in, const RasterLayout& layout)
{
    constexpr uint8_t allBlack = 0xFF;
    require(!in.atEnd(), "the fax has no data");
    // Looking at the tail moves the input, so the position is kept and set again on whichever
    // stream is read.
    const int64_t position = in.position();
    ByteReader& data = isStoredHighBitFirst(in) ? in : m_reversed.emplace(*stream, in.size()).reader();
    data.seek(position);
    m_rows.emplace(m_coding, int(layout.width), allBlack).start(FaxDecoder::Bits(data));
}

void OdaFaxReader::readRow(ByteReader&, std::span<uint8_t> row)
{
    // A row that the decoder cannot deliver is made up instead of ending the picture.
    if (!m_rows->read(row))
        m_rows->makeUp(row);
}

} // namespace glancer
