/*
 * Turns the reader's stream of coded items into a Story. Items either change the current paragraph
 * and character formats, which persist until changed again, or add runs to m_runs, which
 * endParagraph makes into a block. story() decides where blocks go: into the current cell of the
 * innermost open table, or into the main story. finish comes last, since it closes whatever is
 * still open and gives the story away.
 */
#include "display/document/story_builder.h"

#include <algorithm>

namespace glancer::document {

namespace {

Margins readMargins(ByteReader& in)
{
    // Braces fix the order of evaluation from left to right, so the values are read as they lie in
    // the stream. Arguments in parentheses would not ensure that.
    return {in.i16(), in.i16(), in.i16(), in.i16()};
}

} // namespace

void StoryBuilder::add(ByteView items)
{
    for (ByteReader in(items); !in.atEnd();)
        readItem(in);
}

Story StoryBuilder::finish()
{
    // Closing a table first flushes the text of its last cell, and then puts the table into the
    // one around it, so they close from the inside out.
    while (!m_tables.empty())
        endTable();
    flushParagraph();
    return std::move(m_story);
}

void StoryBuilder::readItem(ByteReader& in)
{
    switch (Code(in.u8())) {
    case Code::Text:
        return addText(asText(in.take(in.u16())));
    case Code::Tab:
        in.skip(1);
        return addText("\t");
    case Code::ParagraphFormat:
        m_paragraph.indents = {in.i16(), in.i16(), in.i16()};
        m_paragraph.alignment = Alignment(in.u8() & 3);
        return;
    case Code::ParagraphSpacing:
        m_paragraph.spaceAbove = in.i16();
        m_paragraph.spaceBelow = in.i16();
        return;
    case Code::LineSpacing:
        m_paragraph.lineSpacing = LineSpacing(in.u8());
        return;
    case Code::Attribute: {
        const uint8_t value = in.u8();
        uint8_t& bits = m_character.attributes;
        // The attributeOn bit tells whether the other bits are switched on or off, and is itself
        // never kept. An item without it clears just the bits it names.
        bits = uint8_t((value & attributeOn ? bits | value : bits & ~value) & ~attributeOn);
        return;
    }
    case Code::Font:
        m_character.font = {in.i16(), in.i16()};
        return;
    case Code::Color:
        // Only a Set action is followed by a colour. Reading one for another action would swallow
        // the next item.
        m_character.color = ColorAction(in.u8()) == ColorAction::Set ? in.u32() : 0;
        return;
    case Code::ParagraphEnd:
        // A page break has already ended its paragraph, so the end mark after it adds an empty one
        // only if it was not just that leftover. "Text, page break, paragraph end" gives one
        // paragraph and one break.
        if (!std::exchange(m_closedEarly, false) || !m_runs.empty())
            endParagraph();
        return;
    case Code::NextCell:
        require(!m_tables.empty(), "a cell stands outside a table");
        flushParagraph();
        ++m_tables.back().place;
        return;
    case Code::JoinCells:
        require(!m_tables.empty(), "a cell stands outside a table");
        // The item counts the cells joined on, and the span includes the cell itself, so 1 joined
        // gives a span of 2.
        m_tables.back().table.cells[m_tables.back().place].span = in.u16() + 1;
        return;
    case Code::PageBreak:
        m_closedEarly = true;
        return addBreak({Break::Page});
    case Code::Frame:
        return addBreak({Break::Frame});
    case Code::Tabs:
        return readTabs(in);
    case Code::Table:
        return readTable(in);
    case Code::Columns:
        return readColumns(in);
    case Code::Field:
        return readField(in);
    case Code::PageSetup:
        return readPageSetup(in);
    case Code::Picture:
        return readPicture(in);
    }
    // Items carry no common length, so an unknown one cannot be skipped to reach the next.
    throw FormatError("the reader gave an unknown code");
}

void StoryBuilder::readTabs(ByteReader& in)
{
    m_paragraph.tabs.clear();
    for (int count = in.u16(); count > 0; --count)
        m_paragraph.tabs.push_back({TabKind(in.u8() & 3), in.i16()});
    // LineBreaker::tabAfter takes the first stop beyond its place, so it needs them in order.
    std::ranges::sort(m_paragraph.tabs, {}, &TabStop::position);
}

void StoryBuilder::readField(ByteReader& in)
{
    const auto kind = FieldKind(in.u8());
    const uint8_t variety = in.u8();
    // Within a paragraph the change waits in m_afterParagraph, so that it does not land ahead of
    // the text before it.
    if (kind == FieldKind::Header || kind == FieldKind::Footer) {
        (m_runs.empty() ? story() : m_afterParagraph).push_back({MarginTextChange{Pages(variety), kind, in.i16()}});
    } else {
        in.skip(fieldRoom(kind));
        m_runs.push_back({m_character, Field{kind, variety}});
    }
}

void StoryBuilder::readPageSetup(ByteReader& in)
{
    const PageChange change{Pages(in.u8()), {in.i16(), in.i16(), readMargins(in), in.i16(), in.i16()}};
    (m_runs.empty() ? story() : m_afterParagraph).push_back({change});
}

void StoryBuilder::readPicture(ByteReader& in)
{
    Picture picture;
    while (const uint8_t byte = in.u8())
        picture.name += char(byte);
    picture.width = std::abs(in.i16());
    picture.height = std::abs(in.i16());
    picture.source = PictureSource(in.u16());
    in.skip(2);
    m_runs.push_back({m_character, std::move(picture)});
}

void StoryBuilder::readColumns(ByteReader& in)
{
    // One count serves three uses: a column break, a new set of columns, or, at 0 or 1, a return
    // to the default. Flags and a gap follow only for a new set.
    const uint16_t count = in.u16();
    if (count == columnBreak)
        addBreak({Break::Column});
    else
        addBreak({count > 1 ? Columns{narrow<int16_t>(count), in.u8(), in.i16()} : Columns{}});
}

void StoryBuilder::readTable(ByteReader& in)
{
    const int count = in.u16();
    if (count == 0) {
        require(!m_tables.empty(), "a table ends that has not begun");
        return endTable();
    }
    Table table;
    while (table.columnCount() < count)
        table.columnWidths.push_back(in.i16());
    table.cellMargins = readMargins(in);
    in.skip(3);
    // Must come before the table is pushed, or the text ahead of it would land in its first cell.
    flushParagraph();
    m_tables.push_back({std::move(table)});
}

void StoryBuilder::addText(std::string_view text)
{
    if (m_runs.empty() || m_runs.back().format != m_character
        || !std::holds_alternative<std::string>(m_runs.back().content))
        m_runs.push_back({m_character, std::string()});
    // The cast keeps bytes from 0x80 up, which a signed char would make negative and so lower than
    // a blank.
    std::ranges::copy_if(text, std::back_inserter(std::get<std::string>(m_runs.back().content)),
                         [](char c) { return c == '\t' || uint8_t(c) >= ' '; });
}

void StoryBuilder::addBreak(Block block)
{
    flushParagraph();
    story().push_back(std::move(block));
}

void StoryBuilder::endParagraph()
{
    // The character format goes along as the end format, from which the paginator takes a face
    // even when there are no runs.
    story().push_back({Paragraph{m_paragraph, std::exchange(m_runs, {}), m_character}});
    std::ranges::move(std::exchange(m_afterParagraph, {}), std::back_inserter(story()));
}

void StoryBuilder::flushParagraph()
{
    if (!m_runs.empty())
        endParagraph();
}

void StoryBuilder::endTable()
{
    flushParagraph();
    // Taken off the stack before it is stored, so that story() means the place around the table
    // and not the table itself.
    OpenTable open = std::move(m_tables.back());
    m_tables.pop_back();
    // Even when it is empty, the last cell tells how many rows there are.
    open.table.cells.try_emplace(open.place);
    story().push_back({std::move(open.table)});
}

// Asking for the place creates the cell if it is new. The reference must not be kept while tables
// open or close.
Story& StoryBuilder::story()
{
    return m_tables.empty() ? m_story : m_tables.back().table.cells[m_tables.back().place].story;
}

} // namespace glancer::document
