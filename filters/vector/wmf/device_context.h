#pragma once

#include "codec/wmf_reader.h"
#include "filters/vector/reading/drawing.h"

namespace glancer::wmf {

/// Maps the metafile's window onto a picture whose y runs upward from its lower left corner.
class Window {
public:
    /// What a saved device context keeps of the window: the picture's size stays as it was fixed.
    struct Frame {
        Point origin, extent;
    };

    Frame frame() const { return {m_origin, m_extent}; }
    void setFrame(const Frame& frame) { std::tie(m_origin, m_extent) = std::pair(frame.origin, frame.extent); }
    void setOrigin(Point origin) { m_origin = origin; }
    void setExtent(Point extent);
    /// The present extent becomes the picture's; later windows are scaled into it.
    void fixPictureSize() { m_reference = m_extent; }

    Bounds pictureBounds() const;
    Point map(int x, int y) const;
    Point map(Point point) const { return map(point.x, point.y); }
    int16_t mapLength(int length) const { return scaled(length, &Point::y); }
    /// A length along the x axis, with the sign of the way that axis runs in the picture.
    int16_t mapWidth(int length) const { return scaled(m_extent.x < 0 ? -length : length, &Point::x); }

private:
    int16_t scaled(int value, int16_t Point::*axis) const;

    Point m_origin{0, 0};
    Point m_extent{1440, 1440};
    std::optional<Point> m_reference;
};

/// Plays the records that draw nothing: the window, the table of objects, and the attributes that they select.
class DeviceContext {
public:
    explicit DeviceContext(Drawing& drawing);

    /// Ignores any other record.
    void play(Function function, ByteReader& in);

    Window& window() { return m_window; }
    bool hasPen() const { return m_hasPen; }
    bool textMovesPosition() const { return m_textMovesPosition; }

private:
    struct Object {
        Function creator = Function::End; ///< End in a free slot
        Bytes parameters;
    };

    /// What SaveDC keeps: the objects selected, the colours, the modes and the window.
    struct State {
        LineAttributes line;
        FillAttributes fill;
        TextStyle text;
        Window::Frame window;
        Rgb background;
        bool hasPen, textMovesPosition;
    };

    void save();
    /// To the level that SaveDC returned, or to one counted back from the last when it is negative.
    void restore(int level);
    void select(size_t slot);
    void selectPen(ByteReader& in);
    void selectBrush(ByteReader& in);
    void selectPattern(ByteReader& in);
    void selectFont(ByteReader& in);
    void setTextAlignment(uint16_t bits);

    Drawing& m_drawing;
    Window m_window;
    ObjectSlots<Object> m_objects;
    Rgb m_background = white;
    bool m_hasPen = true;
    bool m_textMovesPosition = false;
    std::vector<State> m_saved;
};

} // namespace glancer::wmf
