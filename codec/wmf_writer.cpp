/*
 * Writes a metafile whose header can be completed only at the end. The constructor reserves room
 * for it, the record methods all go through begin, which tracks the largest record, and finish
 * overwrites the reserved bytes, so finish has to be the last call. Pens and brushes are created
 * on demand, and their table slots are reused so that the table stays small.
 */
#include "codec/wmf_writer.h"

#include "codec/errors.h"

#include <algorithm>

namespace glancer::wmf {

namespace {

void writePlaceableHeader(ByteWriter& out, const Placement& placement)
{
    const auto [left, top, right, bottom] = placement.box;
    const int header[] = {
        placeableKey & 0xFFFF, placeableKey >> 16, 0, left, top, right, bottom, placement.unitsPerInch, 0, 0};
    // The checksum is the exclusive or of the ten words before it.
    int checksum = 0;
    for (const int word : header) {
        out.u16(word);
        checksum ^= word;
    }
    out.u16(checksum);
}

ByteWriter& writeColor(ByteWriter& out, Rgb color)
{
    return out.bytes({color.red, color.green, color.blue, 0});
}

} // namespace

RecordWriter::RecordWriter(ByteWriter& out, std::optional<Placement> placement)
    : m_out(out)
{
    if (placement)
        writePlaceableHeader(out, *placement);
    m_headerPosition = out.position();
    out.fill(2 * headerWords);
}

ByteWriter& RecordWriter::begin(Function function, int64_t parameterBytes)
{
    // The size is in words and counts the header: a pen's 10 parameter bytes add 5 words to it.
    const int64_t size = recordHeaderWords + parameterBytes / 2;
    m_largestRecord = std::max(m_largestRecord, size);
    // selectCreated later takes the kind of the new object from this.
    m_lastFunction = function;
    return m_out.u32(narrow<uint32_t>(size)).u16(int(function));
}

void RecordWriter::words(Function function, std::initializer_list<int> parameters)
{
    begin(function, 2 * std::ssize(parameters));
    for (const int parameter : parameters)
        m_out.u16(std::clamp(parameter, INT16_MIN, INT16_MAX));
}

void RecordWriter::color(Function function, Rgb color)
{
    writeColor(begin(function, 4), color);
}

void RecordWriter::points(Function function, std::span<const Point> points)
{
    const auto count = narrow<int16_t>(points.size());
    // Two bytes hold the count and four each point, so 3 points take 14 bytes.
    begin(function, 2 + 4 * count).u16(count);
    for (const Point point : points)
        m_out.u16(point.x).u16(point.y);
}

void RecordWriter::textOut(Point position, std::string_view text)
{
    const auto length = narrow<int16_t>(text.size());
    // Six bytes hold the length, y and x. Text is padded to whole words: 5 characters take 6
    // bytes, while the length written stays 5.
    begin(Function::TextOut, 6 + roundUp(length, 2));
    m_out.u16(length).text(text).fill(length % 2).u16(position.y).u16(position.x);
}

void RecordWriter::select(const Pen& pen)
{
    // The new pen is stored before the comparison. An empty optional equals no pen, so the first
    // selection is written even for a default pen.
    if (std::exchange(m_pen, pen) == pen)
        return;
    writeColor(begin(Function::CreatePenIndirect, 10).u16(int(pen.style)).u16(pen.width).u16(0), pen.color);
    selectCreated();
}

void RecordWriter::select(const Brush& brush)
{
    if (std::exchange(m_brush, brush) == brush)
        return;
    writeColor(begin(Function::CreateBrushIndirect, 8).u16(int(brush.style)), brush.color).u16(int(brush.hatch));
    selectCreated();
}

// For example, the first pen takes slot 0 and the first brush slot 1. A second pen takes slot 2
// and frees 0, and a second brush then takes 0 and frees 1, so the count stays at 3.
void RecordWriter::selectCreated()
{
    // A new object takes the lowest free slot. As each frees at most one other, there is never more than one.
    const int slot = m_freeSlot ? *std::exchange(m_freeSlot, std::nullopt) : m_slotCount++;
    const auto [selected, isFirstOfKind] = m_selectedSlots.try_emplace(m_lastFunction, slot);
    // The new object is selected before the old one is deleted, since an object must not be
    // deleted while it is selected.
    words(Function::SelectObject, {slot});
    if (!isFirstOfKind) {
        m_freeSlot = std::exchange(selected->second, slot);
        words(Function::DeleteObject, {*m_freeSlot});
    }
}

void RecordWriter::finish()
{
    // The End record goes out before the position is taken, so that the file size includes it. A
    // placeable header is left out of that size, which counts from m_headerPosition.
    begin(Function::End, 0);
    ByteWriter header;
    header.u16(int(FileType::Memory)).u16(headerWords).u16(version3);
    header.u32((m_out.position() - m_headerPosition) / 2).u16(m_slotCount).u32(m_largestRecord).u16(0);
    m_out.overwrite(m_headerPosition, header.view());
}

} // namespace glancer::wmf
