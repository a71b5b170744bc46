#pragma once

// ODA rasters: bilevel rows after a header of twelve bytes. Without the header the caller must know the size.

#include "codec/marks.h"
#include "filterkit/reader.h"
#include "filters/raster/common/fax_rows.h"

namespace glancer {

struct OdaFormat {
    std::string_view magic;
    ReaderTag tag;
    FilterFormatId id;
};

class OdaReader : public RasterReader {
protected:
    explicit OdaReader(OdaFormat format)
        : m_format(format)
    {
    }

    /// Moves to the first row, with `in` standing there.
    virtual void beginData(ByteReader& in, const RasterLayout& layout) = 0;

private:
    PictureHeader readHeader(ByteReader& in) final;
    RasterLayout beginRows(ByteReader& in, int page) final;

    OdaFormat m_format;
    RasterLayout m_layout{.bitsPerPixel = 1, .colorModel = ColorModel::Bilevel, .palette = {white, black}};
    int64_t m_dataPosition = 0;
};

class OdaFaxReader : public OdaReader {
protected:
    OdaFaxReader(OdaFormat format, FaxCoding coding)
        : OdaReader(format)
        , m_coding(coding)
    {
    }

private:
    void beginData(ByteReader& in, const RasterLayout& layout) final;
    void readRow(ByteReader& in, std::span<uint8_t> row) final;

    FaxCoding m_coding;
    std::optional<ReversedBitsStream> m_reversed;
    std::optional<FaxRows> m_rows;
};

} // namespace glancer
