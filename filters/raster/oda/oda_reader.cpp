#include "filters/raster/oda/oda_reader.h"

namespace glancer {

namespace {

/// A page closes with at least two end-of-line codes, which are found only in the order of bits that the file has.
bool isStoredHighBitFirst(ByteReader& in)
{
    constexpr int twoCodesBits = 24;
    constexpr uint32_t twoCodes = 0x001001;
    if (in.size() < 4)
        return true;
    in.seek(in.size() - 4);
    const auto tail = in.number<uint32_t>(ByteOrder::Big);
    for (int fill = 0; fill <= 32 - twoCodesBits; ++fill) {
        if ((tail >> fill) % (1u << twoCodesBits) == twoCodes)
            return true;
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
    const int64_t position = in.position();
    ByteReader& data = isStoredHighBitFirst(in) ? in : m_reversed.emplace(*stream, in.size()).reader();
    data.seek(position);
    m_rows.emplace(m_coding, int(layout.width), allBlack).start(FaxDecoder::Bits(data));
}

void OdaFaxReader::readRow(ByteReader&, std::span<uint8_t> row)
{
    if (!m_rows->read(row))
        m_rows->makeUp(row);
}

} // namespace glancer
