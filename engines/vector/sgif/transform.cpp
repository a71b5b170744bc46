/*
 * Derives an offset, a common factor and a possible flip from an extent's two corners, then
 * applies them to points and lengths.
 */
#include "engines/vector/sgif/transform.h"

namespace glancer::sgif {

Transform::Transform(Point corner, Point opposite)
    : m_xOffset(-std::min(corner.x, opposite.x))
    , m_yOffset(-corner.y)
    , m_isTurned(opposite.y <= corner.y)
{
    const int width = std::abs(opposite.x - corner.x);
    const int height = std::abs(opposite.y - corner.y);
    // A side of 65,534 gives a factor of 0.5 for both directions; smaller extents are not
    // enlarged.
    if (const int side = std::max(width, height); side > INT16_MAX)
        m_xFactor = double(INT16_MAX) / side;
    // The first corner's y becomes 0 either way: from 6,000 down to 0, a y of 4,000 gives (4,000 -
    // 6,000) * -1 = 2,000.
    m_yFactor = m_isTurned ? -m_xFactor : m_xFactor;
    m_farCorner = clampedPoint(int(width * m_xFactor), int(height * m_xFactor));
}

Point Transform::point(Point given) const
{
    return clampedPoint(int((given.x + m_xOffset) * m_xFactor), int((given.y + m_yOffset) * m_yFactor));
}

int Transform::length(int given) const
{
    const int scaled = int(given * m_xFactor);
    return scaled ? scaled : given;
}

void Transform::print(const engine::Trace& trace) const
{
    trace("cgmFPoint.x = {}, cgmFPoint.y = {}; ", 0, 0);
    trace("cgmSPoint.x = {}, cgmSPoint.y = {}\n", m_farCorner.x, m_farCorner.y);
    if (m_xOffset || m_yOffset)
        trace("cgmTransform turned on; cgmTXValue = {:f}; cgmTYValue = {:f}\n", double(m_xOffset), double(m_yOffset));
    if (m_yFactor != 1)
        trace("cgmScale turned on; cgmSXValue = {:f}; cmgSYValue = {:f}\n", m_xFactor, m_yFactor);
}

} // namespace glancer::sgif
