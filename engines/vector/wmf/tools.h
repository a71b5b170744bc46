#pragma once

#include "codec/wmf_reader.h"
#include "engines/framework/trace.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::wmf {

/// What a metafile draws with, in its own units.
struct Tools {
    sgif::Pen pen;
    bool penIsVisible = true;
    sgif::Brush brush{.color = white};
    int textHeight = sgif::usualTextHeight;
    int textAngle = 0;              ///< tenths of a degree, counter-clockwise
    std::optional<FaceRecord> face; ///< none until a font is selected
};

/// The pens, brushes and fonts that a metafile has created. Objects of other kinds only take up their slots.
class ObjectTable {
public:
    void create(Record& record);
    void select(size_t slot, Tools& tools, const engine::Trace& trace) const;
    void remove(size_t slot);

private:
    struct Object {
        Function function = Function::End;
        Bytes parameters;
        std::optional<uint8_t> patternGrey;
    };

    ObjectSlots<Object> m_objects;
};

} // namespace glancer::wmf
