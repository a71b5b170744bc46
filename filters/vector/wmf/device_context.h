#pragma once

#include "codec/wmf_mapping.h"
#include "codec/wmf_reader.h"
#include "filters/vector/reading/drawing.h"

namespace glancer::wmf {

/// Plays the records that draw nothing: the window, the table of objects, and the attributes that they select.
class DeviceContext {
public:
    explicit DeviceContext(Drawing& drawing);

    /// Ignores any other record.
    void play(Function function, ByteReader& in);

    WindowMapping& window() { return m_window; }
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
        WindowMapping::Frame window;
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
    WindowMapping m_window{WindowMapping::Rescaling::OtherExtent};
    ObjectSlots<Object> m_objects;
    Rgb m_background = white;
    bool m_hasPen = true;
    bool m_textMovesPosition = false;
    std::vector<State> m_saved;
};

} // namespace glancer::wmf
