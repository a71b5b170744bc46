#include "filters/raster/oda/oda_reader.h"

namespace glancer {
namespace {

// Uncompressed rows. Only the file's length tells how much padding follows each.
class RawReader final : public OdaReader {
public:
    RawReader()
        : OdaReader({marks::bytesOf<marks::odaRaw>, ReaderTag::OdaRaw, FilterFormatId::OdaRaw})
    {
    }

private:
    void beginData(ByteReader& in, const RasterLayout& layout) override
    {
        m_padding = std::max<int64_t>(in.remaining() / layout.height - layout.rowBytes(), 0);
    }

    void readRow(ByteReader& in, std::span<uint8_t> row) override
    {
        in.read(row);
        in.skip(m_padding);
    }

    int64_t m_padding = 0;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::RawReader, RAW)
