#pragma once

#include "codec/byte_writer.h"
#include "include/graphic_object.h"

#include <functional>

namespace glancer {

/// The rows of a picture, held until the one that is wanted first has come. Their memory comes from the system, which
/// hands it over cleared, and in large pages where it offers them: for a photograph that saves a third of the time
/// that a conversion takes.
class HeldRows {
public:
    /// Throws when there is no memory for them.
    HeldRows(size_t rowBytes, int height);
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;
    ~HeldRows();

    std::span<uint8_t> row(int y) const { return {m_memory + y * m_rowBytes, m_rowBytes}; }

private:
    size_t m_rowBytes;
    size_t m_bytes;
    uint8_t* m_memory;
};

/// Passes the rows on in this order, top-down or bottom-up, and holds them only when they come in another one.
void forEachRowIn(RowOrder order, RasterBody& raster, const std::function<void()>& afterEachArrival,
                  const std::function<void(ByteView row)>& take);
/// The same, for a file whose rows follow one another from where `out` stands, `take` writing `storedBytes` for each.
/// When they come top-down for a file that stores them bottom-up, or the other way, and the stream can be written
/// anywhere, a few rows at a time go to their places as they arrive, so the file is written while they come and not
/// after the last one. `out` ends after the rows.
void forEachRowIn(RowOrder order, int64_t storedBytes, ByteWriter& out, RasterBody& raster,
                  const std::function<void()>& afterEachArrival, const std::function<void(ByteView row)>& take);

} // namespace glancer
