#pragma once

namespace glancer::launcher {

/// A position, a distance or a size, in pixels.
struct Extent {
    int x = 0, y = 0;

    bool operator==(const Extent&) const = default;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(Extent point) const
    {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }
    bool operator==(const Box&) const = default;
};

} // namespace glancer::launcher
