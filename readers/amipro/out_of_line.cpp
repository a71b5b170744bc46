// The texts that lie elsewhere in the file: frames, tables and footnotes, and the pictures among them.

#include "readers/amipro/scanner.h"

namespace glancer::amipro {

namespace {

constexpr int maxDepth = 16;
constexpr size_t footnoteRuleLength = 20;

template <typename Record>
const Record* findAnchored(const std::vector<Record>& records, int anchor)
{
    const auto found = std::ranges::find(records, std::optional(anchor), &Record::anchor);
    return found == records.end() ? nullptr : &*found;
}

} // namespace

/// Afterwards the current text goes on as it stood.
void Scanner::interrupt(const std::function<void()>& work)
{
    require(++m_depth <= maxDepth, "a frame or table contains itself");
    const int64_t position = m_in.position();
    const Text text = m_text;
    const Formatter::Character character = m_format.suspend();
    work();
    m_format.resume(character);
    m_text = text;
    m_in.seek(position);
    --m_depth;
}

void Scanner::scanText(TextMode mode, int64_t offset, Columns columns)
{
    m_in.seek(offset);
    m_text = {mode};
    beginColumns(columns);
    while (scanToken()) {}
}

void Scanner::countSearch()
{
    constexpr size_t recordsPerByte = 64;
    const size_t records = m_sections.frames.size() + m_sections.objects.size() + m_sections.tables.size();
    m_effort += int64_t(records / recordsPerByte);
}

void Scanner::anchorCode(int anchor)
{
    countSearch();
    if (!std::exchange(m_text.hasAnchor, true)) {
        m_out.mark(Code::ParagraphEnd);
        m_format.writeFormat();
    }
    if (const Frame* frame = findAnchored(m_sections.frames, anchor)) {
        writeFrame(*frame);
    } else if (const EmbeddedStream* object = findAnchored(m_sections.objects, anchor)) {
        if (object->placement == Placement::Anchored)
            m_out.picture(*object);
    } else if (const Table* table = findAnchored(m_sections.tables, anchor)) {
        writeTable(*table);
    } else {
        require(std::ranges::count(m_sections.tables, Placement::Anchored, &Table::placement) == 0,
                "an anchored table is missing");
    }
}

/// A table that runs with the text has no anchor, and goes by its own number.
void Scanner::tableCode(int number)
{
    countSearch();
    const auto named = std::ranges::find_if(m_sections.tables, [&](const Table& table) {
        return table.placement == Placement::Named && table.number == number;
    });
    const Table* table = named != m_sections.tables.end() ? &*named : findAnchored(m_sections.tables, number);
    require(table != nullptr, "a table is missing");
    writeTable(*table);
}

void Scanner::writeFrame(const Frame& frame)
{
    interrupt([&] { scanText(TextMode::Frame, frame.textOffset, frame.columns); });
}

void Scanner::writeTable(const Table& table)
{
    require(!table.columnWidths.empty(), "a table has no columns");
    interrupt([&] {
        m_out.beginTable(table);
        int place = 0;
        for (const Cell& cell : table.cells) {
            for (; place < cell.place; ++place) {
                m_out.mark(Code::NextCell);
                checkEffort();
            }
            writeCell(cell);
        }
        m_out.endTable();
    });
    m_format.restateFaceChange();
}

void Scanner::writeCell(const Cell& cell)
{
    ++m_effort;
    if (cell.joinedCells)
        m_out.joinCells(*cell.joinedCells);
    if (cell.textOffset) {
        scanText(TextMode::Cell, *cell.textOffset);
    } else if (cell.picture && size_t(*cell.picture) < m_sections.objects.size()) {
        if (const EmbeddedStream& object = m_sections.objects[size_t(*cell.picture)];
            object.placement == Placement::Named)
            m_out.picture(object);
    }
}

void Scanner::writeAfterBody()
{
    for (const Frame& frame : m_sections.frames) {
        if (frame.placement != Placement::Page)
            continue;
        if (&frame != &m_sections.frames.front())
            m_out.mark(Code::Frame);
        writeFrame(frame);
    }
    for (const EmbeddedStream& object : m_sections.objects) {
        if (object.placement != Placement::Page)
            continue;
        m_out.picture(object);
        m_out.mark(Code::ParagraphEnd);
        m_out.mark(Code::ParagraphEnd);
    }
    for (const Table& table : m_sections.tables) {
        if (table.placement == Placement::Page)
            writeTable(table);
    }
    if (!m_footnotes.empty())
        writeFootnotes();
}

void Scanner::writeFootnotes()
{
    const Indents indents = m_format.style().indents;
    m_out.mark(Code::ParagraphEnd);
    m_out.text(std::string(footnoteRuleLength, '_'));
    m_out.mark(Code::ParagraphEnd);
    // By index, since a note may refer to further notes.
    for (size_t i = 0; i < m_footnotes.size(); ++i) {
        interrupt([&] {
            m_format.forgetStyle();
            m_out.paragraphFormat(indents, Alignment::Left);
            m_out.text(std::to_string(i + 1));
            m_out.text(")");
            m_out.mark(Code::ParagraphEnd);
            scanText(TextMode::Footnote, m_footnotes[i]);
            m_out.mark(Code::ParagraphEnd);
        });
    }
}

} // namespace glancer::amipro
