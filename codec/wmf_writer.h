#pragma once

#include "codec/byte_writer.h"
#include "codec/wmf.h"
#include "include/graphic_object.h"

#include <map>
#include <optional>

namespace glancer::wmf {

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Rgb color{};
    bool operator==(const Pen&) const = default;
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Rgb color{};
    Hatch hatch = Hatch::Horizontal;
    bool operator==(const Brush&) const = default;
};

/// What the placeable header says.
struct Placement {
    Bounds box;
    int unitsPerInch;
};

/// Frames the records of a metafile, keeps its object table, and completes its header. The output is little-endian.
class RecordWriter {
public:
    RecordWriter(ByteWriter& out, std::optional<Placement> placement);

    /// Begins a record. The caller writes that many bytes, an even number, to the result.
    ByteWriter& begin(Function function, int64_t parameterBytes);
    /// A record of words, in the order of the file. A value beyond a word becomes the nearest that fits.
    void words(Function function, std::initializer_list<int> parameters);
    void color(Function function, Rgb color);
    /// Polyline or Polygon.
    void points(Function function, std::span<const Point> points);
    void textOut(Point position, std::string_view text);

    /// These two write nothing for what is selected already.
    void select(const Pen& pen);
    void select(const Brush& brush);
    /// Selects the object that the last record has created, and deletes the one that it replaces.
    void selectCreated();

    void finish();

private:
    ByteWriter& m_out;
    int64_t m_headerPosition;
    int64_t m_largestRecord = 0;
    Function m_lastFunction = Function::End;
    std::optional<Pen> m_pen;
    std::optional<Brush> m_brush;
    /// By the function that created the object.
    std::map<Function, int> m_selectedSlots;
    std::optional<int> m_freeSlot;
    int m_slotCount = 0;
};

} // namespace glancer::wmf
