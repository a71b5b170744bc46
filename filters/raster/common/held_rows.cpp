#include "filters/raster/common/held_rows.h"

#include "codec/errors.h"
#include "filterkit/image.h"

#include <sys/mman.h>

namespace glancer {

HeldRows::HeldRows(size_t rowBytes, int height)
    : m_rowBytes(rowBytes)
    , m_bytes(std::max<size_t>(rowBytes * height, 1))
    , m_memory(
          static_cast<uint8_t*>(::mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
{
    if (m_memory == MAP_FAILED)
        throw std::bad_alloc();
    // Without large pages the memory is only taken in small ones.
    ::madvise(m_memory, m_bytes, MADV_HUGEPAGE);
}

HeldRows::~HeldRows()
{
    ::munmap(m_memory, m_bytes);
}

void forEachRowIn(RowOrder order, RasterBody& raster, const std::function<void()>& afterEachArrival,
                  const std::function<void(ByteView row)>& take)
{
    checkRaster(raster);
    const auto readRow = [&](std::span<uint8_t> row) {
        requireRow(raster, row.data());
        afterEachArrival();
    };
    if (raster.rowOrder == order) {
        Bytes row(raster.bytesPerRow);
        for (int y = 0; y < raster.height; ++y) {
            readRow(row);
            take(row);
        }
        return;
    }
    const HeldRows rows(raster.bytesPerRow, raster.height);
    for (const int y : rowPlaces(raster.rowOrder, raster.height))
        readRow(rows.row(y));
    for (const int y : rowPlaces(order, raster.height))
        take(rows.row(y));
}

} // namespace glancer
