/*
 * Keeps the running sum of the sizes as count + 1 edges, so that an item's end is the next one's
 * start and a position is found by binary search.
 */
#include "display/sheet/axis.h"

#include <algorithm>

namespace glancer::display::sheet {

Axis::Axis(int count, const std::function<int(int)>& sizeOf)
    : m_edges(count + 1)
{
    for (int index = 0; index < count; ++index)
        m_edges[index + 1] = m_edges[index] + sizeOf(index);
}

int Axis::start(int index) const
{
    return m_edges[std::clamp(index, 0, count())];
}

int Axis::indexAt(int position) const
{
    // Passing all equal edges skips hidden items: sizes 10, 0, 20 give edges 0, 10, 10, 30, and
    // position 10 finds index 2.
    const auto after = std::ranges::upper_bound(m_edges, std::max(position, 0));
    return std::min(int(after - m_edges.begin()), count()) - 1;
}

int Axis::neighbour(int index, int direction) const
{
    for (int next = index + direction; next >= 0 && next < count(); next += direction) {
        if (size(next) > 0)
            return next;
    }
    return index;
}

std::vector<int> Axis::breaks(int used, int length) const
{
    std::vector<int> firsts{0};
    for (int index = 1; index < used; ++index) {
        const int pageStart = start(firsts.back());
        // An item longer than a page still gets one, as no page is cut before it has some length.
        // Three items of 40 on pages of 100 give 0, 2, 3.
        if (size(index) > 0 && start(index) > pageStart && end(index) - pageStart > length)
            firsts.push_back(index);
    }
    firsts.push_back(used);
    return firsts;
}

} // namespace glancer::display::sheet
