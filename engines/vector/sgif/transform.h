#pragma once

#include "engines/framework/trace.h"
#include "engines/vector/sgif/primitive.h"

namespace glancer::sgif {

/// Brings a picture's extent to the origin, turns its y upward, and shrinks it to what 16 bits hold.
class Transform {
public:
    Transform() = default;
    Transform(Point corner, Point opposite);

    Bounds extent() const { return {0, 0, m_farCorner.x, m_farCorner.y}; }
    double scale() const { return m_xFactor; }

    Point point(Point given) const;
    /// A direction, which only turns over.
    Point vector(Point given) const { return clampedPoint(given.x, m_isTurned ? -given.y : given.y); }
    /// One that would vanish stays as it is.
    int length(int given) const;

    void print(const engine::Trace& trace) const;

private:
    Point m_farCorner{INT16_MAX, INT16_MAX};
    int m_xOffset = 0;
    int m_yOffset = 0;
    double m_xFactor = 1;
    double m_yFactor = 1;
    bool m_isTurned = false;
};

} // namespace glancer::sgif
