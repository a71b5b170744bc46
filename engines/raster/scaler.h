#pragma once

#include "engines/raster/pixels.h"

#include <functional>

namespace glancer::engine {

/// Fits a bilevel picture to a fixed size with a ratio of whole numbers on each axis: pixels are repeated or dropped,
/// or, from a half down, decided by majority. The result is centred; what is too much is cropped, and what is missing
/// is a margin of paper. A set bit is black.
class BilevelScaler {
public:
    /// Throws when a ratio is above ten. `nextRow` gives the source's rows, as far as they are needed.
    BilevelScaler(PixelSize source, PixelSize target, std::function<ByteView()> nextRow);

    /// The next row of the target, until the next call.
    ByteView readRow();

private:
    struct Stretch {
        int first = 0;
        int count = 0; ///< 0 in the margin
    };

    /// Groups of `n` source pixels become `m` of the target.
    struct Axis {
        Axis(int source, int target);
        /// The source pixels that decide one of the target.
        Stretch sourceOf(int position) const;

        int length, n = 1, m = 1, margin;
    };

    void gather(Stretch rows);

    Axis m_across, m_down;
    int m_targetWidth;
    std::function<ByteView()> m_nextRow;
    int m_rowsTaken = 0, m_rowsGiven = 0;
    Bytes m_votes; ///< for each source column, in how many of the gathered rows it is black
    Bytes m_row;
};

} // namespace glancer::engine
