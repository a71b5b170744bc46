#pragma once

#include "filterkit/reader.h"
#include "filters/vector/wpg2/wpg2.h"

namespace glancer::wpg2 {

/// Where the next bitmap goes.
struct BitmapFrame {
    Bounds bounds;
    RowOrder rowOrder = RowOrder::TopDown;
};

/// After the bitmap record's header.
BitmapFrame readBitmapFrame(RecordData& in, const Placement& placement);

struct PixelFormat;

/// The rows of a bitmap data record, plain or run-length coded.
class BitmapDecoder {
public:
    /// Reads the head of the record.
    explicit BitmapDecoder(ByteReader& in);

    RasterLayout layout(std::span<const Rgb> palette) const;
    void readRow(ByteReader& in, std::span<uint8_t> row);

private:
    enum class Coding { Plain, Difference, Repeat };

    Coding decodeRuns(ByteReader& in);
    void convert(std::span<uint8_t> row) const;

    Point m_size;
    const PixelFormat* m_format;
    bool m_compressed;
    Bytes m_stored;
    Bytes m_previous; ///< converted
    int m_runPixelBytes = 1;
    int m_repeats = 0;
};

} // namespace glancer::wpg2
