#pragma once

#include <functional>
#include <vector>

namespace glancer::display::sheet {

/// Where the rows, or the columns, lie. A hidden one has no size.
class Axis {
public:
    Axis(int count, const std::function<int(int index)>& sizeOf);

    int count() const { return int(m_edges.size()) - 1; }
    int start(int index) const;
    int end(int index) const { return start(index + 1); }
    int size(int index) const { return end(index) - start(index); }
    /// The nearest one, for a position outside.
    int indexAt(int position) const;
    /// The next one in the direction (1 or -1) that is not hidden; the same at the end.
    int neighbour(int index, int direction) const;
    /// Cuts the first `used` into pages of the given length: the first of each page, and `used` itself.
    std::vector<int> breaks(int used, int length) const;

private:
    std::vector<int> m_edges;
};

} // namespace glancer::display::sheet
