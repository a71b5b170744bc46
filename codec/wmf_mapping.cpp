/*
 * Measures each coordinate or length within the window, then passes it through one scaling step,
 * which multiplies by the picture's extent over the window's when the two differ. Results saturate
 * at the 16-bit range instead of wrapping.
 */
#include "codec/wmf_mapping.h"

#include <algorithm>
#include <cstdlib>

namespace glancer::wmf {
namespace {

int16_t clamped(double length)
{
    return int16_t(std::clamp<double>(length, INT16_MIN, INT16_MAX));
}

} // namespace

void WindowMapping::setExtent(Point extent)
{
    if (extent.x != 0 && extent.y != 0)
        m_window.extent = extent;
}

Bounds WindowMapping::pictureBounds() const
{
    const Point extent = pictureExtent();
    return {0, 0, clamped(std::abs(extent.x)), clamped(std::abs(extent.y))};
}

Point WindowMapping::map(int x, int y) const
{
    const auto [origin, extent] = m_window;
    const int right = extent.x < 0 ? origin.x - x : x - origin.x;
    const int down = extent.y < 0 ? origin.y - y : y - origin.y;
    // Here y turns over: with origin 0 and extent 1440, y = 100 gives 1340 before scaling.
    return {width(right), height(std::abs(extent.y) - down)};
}

bool WindowMapping::rescales() const
{
    if (!m_picture)
        return false;
    return m_rescaling == Rescaling::OtherWindow ? m_window != *m_picture : m_window.extent != m_picture->extent;
}

int16_t WindowMapping::scaled(int length, int16_t Point::*axis) const
{
    if (!rescales())
        return clamped(length);
    // With a picture 1440 wide and a window 960 wide, 101 gives 151.5, and the added half makes it
    // 152. setExtent keeps zeros out of the divisor.
    return clamped(double(length) * std::abs(m_picture->extent.*axis) / std::abs(m_window.extent.*axis) + 0.5);
}

} // namespace glancer::wmf
