#pragma once

#include "codec/fax_decoder.h"
#include "codec/lzw.h"
#include "engines/raster/image_record.h"

namespace glancer::engine {

/// Undoes the compression of a picture's strips, a row at a time.
class StripReader {
public:
    StripReader(ByteReader& in, const ImageRecord& image);

    /// The next row as it is stored, until the next call. Throws when the data ends before the picture does.
    std::span<uint8_t> readRow();

private:
    void beginStrip();
    /// False when the strip has no more rows.
    bool decodeRow();

    ByteReader& m_in;
    const ImageRecord& m_image;
    Bytes m_row;
    size_t m_nextStrip = 0;
    int64_t m_rowsLeft = 0; ///< in this strip
    int64_t m_stripEnd = 0;
    std::optional<FaxDecoder> m_fax;
    std::optional<TiffLzwDecoder> m_lzw;
};

} // namespace glancer::engine
