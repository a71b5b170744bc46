#pragma once

#include "filterkit/geometry.h"

namespace glancer::wmf {

/// A metafile's window, which maps its coordinates to those of the picture: from the origin, and with y upward.
class Window {
public:
    void setOrigin(Point origin) { m_origin = origin; }

    /// A window without a width or a height is refused, as the drawing interface refuses it.
    void setExtent(Point extent)
    {
        if (extent.x && extent.y)
            m_extent = extent;
    }

    /// The picture takes the size that the window has now. Later windows are scaled to it.
    Bounds beginPicture()
    {
        m_pictureOrigin = m_origin;
        m_pictureExtent = m_extent;
        return {0, 0, narrow<int16_t>(std::abs(m_extent.x)), narrow<int16_t>(std::abs(m_extent.y))};
    }

    Point origin() const { return m_origin; }
    Point extent() const { return m_extent; }

    Point map(int x, int y) const
    {
        const int right = m_extent.x > 0 ? x - m_origin.x : m_origin.x - x;
        const int down = m_extent.y > 0 ? y - m_origin.y : m_origin.y - y;
        return {width(right), height(std::abs(m_extent.y) - down)};
    }
    Point map(Point point) const { return map(point.x, point.y); }

    int16_t width(int length) const { return scaled(length, m_pictureExtent.x, m_extent.x); }
    int16_t height(int length) const { return scaled(length, m_pictureExtent.y, m_extent.y); }

private:
    int16_t scaled(double length, int to, int from) const
    {
        if (to && (m_origin != m_pictureOrigin || m_extent != m_pictureExtent))
            length = length * std::abs(to) / std::abs(from) + 0.5;
        return int16_t(std::clamp<double>(length, INT16_MIN, INT16_MAX));
    }

    Point m_origin{};
    Point m_extent{1440, 1440};
    Point m_pictureOrigin{};
    Point m_pictureExtent{}; ///< zero until the picture begins
};

} // namespace glancer::wmf
