#include "readers/amipro/code_queue.h"

#include "include/document_reader.h"

namespace glancer::amipro {

size_t CodeQueue::pop(std::span<uint8_t> room)
{
    const int64_t end = m_starts.size() > 1 ? m_starts[1] : m_bytes.position();
    const ByteView first = m_bytes.view().subspan(size_t(m_starts[0]), size_t(end - m_starts[0]));
    if (first.size() > room.size())
        return 0;
    std::ranges::copy(first, room.begin());
    m_starts.pop_front();
    if (empty())
        m_retiredBytes += std::exchange(m_bytes, ByteWriter()).position();
    return first.size();
}

ByteWriter& CodeQueue::item(Code code)
{
    m_starts.push_back(m_bytes.position());
    return m_bytes.u8(uint8_t(code));
}

void CodeQueue::margins(Margins margins)
{
    m_bytes.u16(margins.left).u16(margins.top).u16(margins.right).u16(margins.bottom);
}

void CodeQueue::text(std::string_view run)
{
    // A run is cut only where even an empty buffer would not hold it.
    constexpr size_t longestRun = readerBufferBytes - sizeof(Code) - sizeof(uint16_t);
    for (size_t done = 0; done < run.size(); done += longestRun) {
        const std::string_view piece = run.substr(done, longestRun);
        item(Code::Text).u16(std::ssize(piece)).text(piece);
    }
}

void CodeQueue::tab()
{
    item(Code::Tab).u8(0);
}

void CodeQueue::attribute(AttributeBit bit, bool on)
{
    item(Code::Attribute).u8(on ? bit | attributeOn : int(bit));
}

void CodeQueue::font(Font font)
{
    item(Code::Font).u16(font.number).u16(font.points);
}

void CodeQueue::color(uint32_t rgb)
{
    item(Code::Color).u8(uint8_t(ColorAction::Set)).u32(rgb);
}

void CodeQueue::defaultColor()
{
    item(Code::Color).u8(uint8_t(ColorAction::Default));
}

void CodeQueue::paragraphFormat(Indents indents, Alignment alignment)
{
    item(Code::ParagraphFormat).u16(indents.left).u16(indents.right).u16(indents.firstLine).u8(uint8_t(alignment));
}

void CodeQueue::paragraphSpacing(int16_t above, int16_t below)
{
    item(Code::ParagraphSpacing).u16(above).u16(below);
}

void CodeQueue::lineSpacing(LineSpacing spacing)
{
    item(Code::LineSpacing).u8(uint8_t(spacing));
}

void CodeQueue::tabs(const Ruler& ruler)
{
    item(Code::Tabs).u16(std::ssize(ruler));
    for (const TabStop& tab : ruler)
        m_bytes.u8(uint8_t(tab.kind)).u16(tab.position);
}

void CodeQueue::pageSetup(Pages pages, const PageSetup& setup)
{
    item(Code::PageSetup).u8(uint8_t(pages)).u16(setup.width).u16(setup.height);
    margins(setup.margins);
    m_bytes.u16(setup.header).u16(setup.footer);
}

void CodeQueue::beginColumns(Columns columns)
{
    item(Code::Columns).u16(columns.count).u8(columns.flags).u16(columns.gap);
}

void CodeQueue::breakColumn()
{
    item(Code::Columns).u16(columnBreak);
}

void CodeQueue::endColumns()
{
    item(Code::Columns).u16(0);
}

void CodeQueue::beginTable(const Table& table)
{
    item(Code::Table).u16(std::ssize(table.columnWidths));
    for (const int16_t width : table.columnWidths)
        m_bytes.u16(width);
    margins(table.cellMargins);
    m_bytes.u16(0).u8(1);
}

void CodeQueue::joinCells(int16_t following)
{
    item(Code::JoinCells).u16(following);
}

void CodeQueue::endTable()
{
    item(Code::Table).u16(0);
}

void CodeQueue::field(FieldKind kind, uint8_t variety)
{
    item(Code::Field).u8(uint8_t(kind)).u8(variety).fill(size_t(fieldRoom(kind)), fieldFiller);
}

void CodeQueue::marginText(FieldKind kind, Pages pages, int16_t number)
{
    item(Code::Field).u8(uint8_t(kind)).u8(uint8_t(pages)).u16(number);
}

void CodeQueue::picture(const EmbeddedStream& object)
{
    item(Code::Picture).text(object.name.c_str()).u8(0);
    m_bytes.u16(object.width).u16(object.height).u16(uint8_t(object.source)).u16(0);
}

} // namespace glancer::amipro
