#pragma once

// How a Windows metafile's window maps its coordinates onto the picture, for those who draw one.

#include "include/graphic_object.h"

#include <optional>

namespace glancer::wmf {

/// Maps the window onto a picture whose y runs upward from its lower left corner, taking x and y from the window's
/// origin the way its extent runs. Once the picture's size is fixed, each later window is scaled into it.
class WindowMapping {
public:
    /// Which later windows are scaled. Scaling rounds, by adding a half and cutting toward zero, so that it moves
    /// a negative coordinate even where the two windows have one size.
    enum class Rescaling {
        OtherExtent, ///< one whose extent is not the picture's
        OtherWindow, ///< one whose origin or extent is not the picture's
    };

    /// Where a device context saves the window: the picture's size stays as it was fixed.
    struct Frame {
        Point origin, extent;
        bool operator==(const Frame&) const = default;
    };

    explicit WindowMapping(Rescaling rescaling)
        : m_rescaling(rescaling)
    {
    }

    Frame frame() const { return m_window; }
    void setFrame(const Frame& frame) { m_window = frame; }
    Point origin() const { return m_window.origin; }
    Point extent() const { return m_window.extent; }
    void setOrigin(Point origin) { m_window.origin = origin; }
    /// An extent without a width or a height is refused, as the drawing interface refuses it.
    void setExtent(Point extent);

    /// The present window becomes the picture's.
    void fixPictureSize() { m_picture = m_window; }
    /// The extent of the picture, or of the present window while the picture's size is not fixed.
    Point pictureExtent() const { return m_picture.value_or(m_window).extent; }
    /// From the origin, as wide and high as the picture's extent, as far as the coordinates reach.
    Bounds pictureBounds() const;

    Point map(int x, int y) const;
    Point map(Point point) const { return map(point.x, point.y); }
    /// Lengths, without a sign of their own.
    int16_t width(int length) const { return scaled(length, &Point::x); }
    int16_t height(int length) const { return scaled(length, &Point::y); }
    /// A length along the x axis, with the sign of the way that axis runs in the picture.
    int16_t advance(int length) const { return width(m_window.extent.x < 0 ? -length : length); }

private:
    bool rescales() const;
    int16_t scaled(int length, int16_t Point::*axis) const;

    Rescaling m_rescaling;
    Frame m_window{{0, 0}, {1440, 1440}};
    std::optional<Frame> m_picture;
};

} // namespace glancer::wmf
