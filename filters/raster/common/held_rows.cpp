#include "filters/raster/common/held_rows.h"

#include "codec/errors.h"
#include "filterkit/image.h"

#include <sys/mman.h>

namespace glancer {

namespace {

/// How much of the file a group of placed rows fills: what a ByteWriter hands its stream at once.
constexpr auto placedGroupBytes = int64_t(ByteWriter::bufferBytes);

/// Writes the rows from the file's last one back to its first, one group at a time, each group in the file's order.
void placeEachRow(int64_t start, int64_t storedBytes, ByteWriter& out, RasterBody& raster,
                  const std::function<void()>& afterEachArrival, const std::function<void(ByteView row)>& take)
{
    const int groupRows =
        int(std::clamp<int64_t>(placedGroupBytes / std::max<int64_t>(storedBytes, 1), 1, raster.height));
    const HeldRows group(raster.bytesPerRow, groupRows);
    for (int end = raster.height; end > 0; end -= groupRows) {
        const int first = std::max(end - groupRows, 0);
        for (int y = end - 1; y >= first; --y) {
            requireRow(raster, group.row(y - first).data());
            afterEachArrival();
        }
        require(out.moveTo(start + first * storedBytes), "the target cannot be written");
        for (int y = first; y < end; ++y)
            take(group.row(y - first));
        require(out.position() == start + end * storedBytes, "the rows do not fill their places in the target");
    }
    require(out.moveTo(start + raster.height * storedBytes), "the target cannot be written");
}

} // namespace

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

void forEachRowIn(RowOrder order, int64_t storedBytes, ByteWriter& out, RasterBody& raster,
                  const std::function<void()>& afterEachArrival, const std::function<void(ByteView row)>& take)
{
    checkRaster(raster);
    const bool reversed = raster.rowOrder != order && raster.rowOrder != RowOrder::Interlaced;
    const int64_t start = out.position();
    // Moving to the end first finds out whether the stream can be placed at all.
    if (reversed && out.moveTo(start + raster.height * storedBytes))
        placeEachRow(start, storedBytes, out, raster, afterEachArrival, take);
    else
        forEachRowIn(order, raster, afterEachArrival, take);
}

} // namespace glancer
