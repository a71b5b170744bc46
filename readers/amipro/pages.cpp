// Page set-ups, columns, and the breaks between them.

#include "readers/amipro/markup.h"
#include "readers/amipro/scanner.h"

namespace glancer::amipro {

Ruler defaultRuler()
{
    constexpr int tabCount = 12;
    constexpr int halfInch = 720;
    Ruler ruler;
    // Tabs run from 0 to 11 * 720 = 7920, which int16_t holds.
    for (int i = 0; i < tabCount; ++i)
        ruler.push_back({TabKind::Left, int16_t(i * halfInch)});
    return ruler;
}

void Scanner::beginLayout(const Layout* layout)
{
    // The pointer is kept for later page breaks, so the layout has to stay where it is.
    m_layout = layout;
    // A set-up still waiting from the last layout would otherwise follow the new one's first text.
    m_laterSetup.reset();
    if (!layout) {
        m_out.pageSetup(Pages::Left, {});
        return beginSide({.ruler = defaultRuler()});
    }

    PageSetup first = layout->right.setup;
    if (layout->facing) {
        // Both sides take the right side's size. The left set-up waits until some text has been
        // written.
        PageSetup left = layout->left.setup;
        left.width = first.width;
        left.height = first.height;
        m_laterSetup = {Pages::Left, left};
    } else if (!layout->headerOnFirstPage || !layout->footerOnFirstPage) {
        // Copied before the header or footer is taken out, so that the later pages get both back.
        m_laterSetup = {Pages::All, first};
        first.header = layout->headerOnFirstPage ? first.header : noText;
        first.footer = layout->footerOnFirstPage ? first.footer : noText;
    }
    m_out.pageSetup(layout->facing ? Pages::Right : Pages::All, first);
    beginSide(layout->right);
}

void Scanner::beginSide(const PageSide& side)
{
    m_format.setRuler(side.ruler);
    m_format.writeRuler();
    beginColumns(side.columns);
}

void Scanner::beginColumns(Columns columns)
{
    if (columns.count > 1)
        m_out.beginColumns(columns);
    m_text.column = 0;
    m_text.columnCount = columns.count;
}

void Scanner::endColumns()
{
    if (m_text.columnCount > 1)
        m_out.endColumns();
    m_text.column = 0;
    // Back to one column, so a second call writes nothing.
    m_text.columnCount = 1;
}

const PageSide& Scanner::currentSide() const
{
    // The count starts at 0, so even counts are right sides: the first page is a right one, the
    // next a left.
    return m_layout->facing && m_pageCount % 2 == 1 ? m_layout->left : m_layout->right;
}

void Scanner::writePendingBreak()
{
    if (!std::exchange(m_text.breakPending, false))
        return;
    // With three columns, a break in column 0 or 1 moves to the next column and one in column 2
    // ends the page. Outside the body that last one is dropped.
    if (m_text.column < m_text.columnCount - 1) {
        m_out.breakColumn();
        ++m_text.column;
    } else if (m_text.mode == TextMode::Body) {
        m_text.column = 0;
        // Counted first, as currentSide() goes by whether the count is odd.
        ++m_pageCount;
        if (m_layout && m_layout->facing) {
            m_out.endColumns();
            beginSide(currentSide());
        } else {
            m_out.mark(Code::PageBreak);
        }
    }
}

void Scanner::pageBreakCode(std::string_view parameters)
{
    constexpr uint8_t plainBreaks[] = {0, 1, 2, 3, 32, 64};
    constexpr uint8_t namesLayout = 0x80;

    if (m_text.mode != TextMode::Body || parameters.empty())
        return;
    std::optional<uint8_t> kind = takeEscape(parameters);
    if (!kind) {
        kind = uint8_t(parameters.front());
        parameters.remove_prefix(1);
    }
    // This break takes the place of one still pending.
    m_text.breakPending = false;
    ++m_pageCount;
    if (!(*kind & namesLayout) && std::ranges::count(plainBreaks, *kind) == 0)
        return;

    endColumns();
    m_out.mark(Code::PageBreak);
    // With bit 0x80 the rest of the parameters name a layout. A name that is not found leaves the
    // old layout in force, with its columns ended.
    if (!(*kind & namesLayout)) {
        if (m_layout)
            beginSide(currentSide());
    } else if (const Layout* layout = findNamed(m_sections.layouts, unescaped(parameters))) {
        beginLayout(layout);
    }
}

} // namespace glancer::amipro
