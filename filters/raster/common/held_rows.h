#pragma once

#include "codec/bytes.h"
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

} // namespace glancer
