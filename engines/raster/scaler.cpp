/*
 * Resizes a black-and-white picture row by row. Each axis is first reduced to a ratio n:m and a
 * margin. For a target row, the vertical axis names the source rows to gather as votes per column,
 * and the horizontal axis then picks the columns whose votes decide a pixel. Source rows are
 * pulled strictly forward, so the target can be read only once, from the top.
 */
#include "engines/raster/scaler.h"

#include "codec/errors.h"

#include <algorithm>

namespace glancer::engine {

BilevelScaler::Axis::Axis(int source, int target)
    : length(source)
{
    constexpr int greatestRatio = 10;
    const int difference = std::abs(target - source);
    if (difference > std::min(source, target)) {
        n = std::max(source / target, 1);
        m = std::max(target / source, 1);
        require(n <= greatestRatio && m <= greatestRatio, "the picture is too far from the target's size");
    } else if (difference > 0) {
        // From 1500 to 1000 the difference is 500, so n is 3 and m is 2: one pixel in three is
        // dropped.
        n = source / difference;
        m = target / difference;
    }
    // Half of what the scaled source leaves free. From 1000 to 400 the ratio is 2:1 and the margin
    // -50, which crops 50 target pixels at the start.
    margin = (target - source + source / n * (n - m)) / 2;
}

BilevelScaler::Stretch BilevelScaler::Axis::sourceOf(int position) const
{
    const int inside = position - margin;
    if (inside < 0)
        return {};
    const int group = inside / m * n;
    // Within a group, 2:3 takes offsets 0, 1, 1 and 3:2 takes 0, 1.
    const Stretch stretch = m == 1 ? Stretch{group, n} : Stretch{group + std::min(inside % m, n - 1), 1};
    return stretch.first + stretch.count <= length ? stretch : Stretch{};
}

BilevelScaler::BilevelScaler(PixelSize source, PixelSize target, std::function<ByteView()> nextRow)
    : m_across(source.width, target.width)
    , m_down(source.height, target.height)
    , m_targetWidth(target.width)
    , m_nextRow(std::move(nextRow))
    , m_votes(source.width)
    , m_row(packedRowBytes(target.width, 1))
{
}

ByteView BilevelScaler::readRow()
{
    std::ranges::fill(m_row, 0);
    const Stretch rows = m_down.sourceOf(m_rowsGiven++);
    if (rows.count == 0)
        return m_row;
    gather(rows);
    for (int x = 0; x < m_targetWidth; ++x) {
        const Stretch columns = m_across.sourceOf(x);
        // A tie stays white: of two rows both must be black, of three rows two.
        const auto black = std::ranges::count_if(std::span(m_votes).subspan(columns.first, columns.count),
                                                 [&](int votes) { return votes > rows.count / 2; });
        if (columns.count > 0 && black > columns.count / 2)
            m_row[x / 8] |= 0x80 >> x % 8;
    }
    return m_row;
}

/// A row that is repeated has been gathered already.
void BilevelScaler::gather(Stretch rows)
{
    for (; m_rowsTaken < rows.first + rows.count; ++m_rowsTaken) {
        const ByteView row = m_nextRow();
        // Dropped and cropped rows are still read to move the source on; their votes are wiped
        // here.
        if (m_rowsTaken == rows.first)
            std::ranges::fill(m_votes, 0);
        for (size_t x = 0; x < m_votes.size(); ++x)
            m_votes[x] += row[x / 8] >> (7 - x % 8) & 1;
    }
}

} // namespace glancer::engine
