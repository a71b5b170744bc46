/*
 * Cuts a text into rows and pages and answers questions about positions in it. The text itself is
 * not kept: extend() appends row ends as byte offsets and page starts as row numbers, and callers
 * pass the same text again to read a row. Both lists begin with 0 and stay sorted, so lookups are
 * binary searches. The row list has one entry more than there are rows, namely the end of the last
 * one. Breaking, measuring and hit testing all advance through after(), which keeps them in
 * agreement.
 */
#include "display/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace glancer::display {

namespace {

bool endsLine(char character)
{
    return character == '\n' || character == '\r' || character == '\f';
}

// The list must start with 0, or the subtraction could go below zero. For starts 0, 5, 9 and
// position 6, the first greater start has index 2, so the result is 1.
size_t lastStartAtOrBefore(const std::vector<uint32_t>& starts, size_t position)
{
    return std::ranges::upper_bound(starts, position, std::less()) - starts.begin() - 1;
}

} // namespace

float TextLayout::after(float x, char character) const
{
    // The small addend absorbs rounding in summed widths. With stops 4 apart, a tab at 7.99 leads
    // to 12; without the addend it would lead to 8 and be almost invisible.
    if (character == '\t')
        return (std::floor(x / m_metrics.tabWidth + 0.01f) + 1) * m_metrics.tabWidth;
    // char may be signed, so without the cast bytes above 127 would index before the array.
    return x + m_metrics.advances[uint8_t(character)];
}

/// A row breaks after its last blank, or anywhere in a word that fills it alone.
size_t TextLayout::endOfRow(std::string_view text, size_t start) const
{
    // Even characters without a width must end a row some time, since a row is the unit of painting.
    constexpr size_t longestRow = 4096;
    const size_t end = std::min(text.size(), start + longestRow);
    size_t afterBlank = start;
    float x = 0;
    for (size_t at = start; at < end; ++at) {
        const char character = text[at];
        if (endsLine(character))
            return at + (text.substr(at, 2) == "\r\n" ? 2 : 1);
        x = after(x, character);
        // Blanks do not break a row even when they pass its edge; they hang over it, and the next
        // other character breaks after them.
        if (character == ' ' || character == '\t')
            afterBlank = at + 1;
        else if (x > m_metrics.rowWidth)
            return afterBlank > start ? afterBlank : std::max(at, start + 1);
    }
    return end;
}

void TextLayout::extend(std::string_view text, bool whole, size_t limit)
{
    while (extent() < std::min(limit, text.size())) {
        const size_t start = extent();
        const size_t end = endOfRow(text, start);
        // More text could lengthen this row, or bring the LF that belongs to a final CR, so it
        // waits for the next call.
        if (end == text.size() && !whole)
            return;
        // The new row is not counted yet, so rowCount() is its index and the difference is the
        // number of rows already on the page.
        const bool pageIsFull = rowCount() - m_pageStarts.back() >= m_metrics.rowsPerPage;
        if (pageIsFull || (start > 0 && text[start - 1] == '\f'))
            m_pageStarts.push_back(uint32_t(rowCount()));
        m_rowStarts.push_back(uint32_t(end));
    }
}

std::string_view TextLayout::rowText(std::string_view text, size_t row) const
{
    text = text.substr(rowStart(row), rowStart(row + 1) - rowStart(row));
    while (!text.empty() && endsLine(text.back()))
        text.remove_suffix(1);
    return text;
}

size_t TextLayout::rowAt(size_t offset) const
{
    // An offset at or past the extent would hit the closing entry, which is no row, so it is
    // pulled back to the last row, or to 0 if there are none.
    return std::min(lastStartAtOrBefore(m_rowStarts, offset), std::max<size_t>(rowCount(), 1) - 1);
}

size_t TextLayout::pageOf(size_t row) const
{
    return lastStartAtOrBefore(m_pageStarts, row);
}

float TextLayout::widthOf(std::string_view characters) const
{
    // Tab stops count from x = 0, so the characters must begin where their row begins.
    float x = 0;
    for (const char character : characters)
        x = after(x, character);
    return x;
}

size_t TextLayout::countBefore(std::string_view characters, float x) const
{
    size_t count = 0;
    for (float left = 0; count < characters.size(); ++count) {
        const float right = after(left, characters[count]);
        // The middle of a character decides: with characters one unit wide, x = 1.4 gives 1 and x
        // = 1.6 gives 2.
        if (x < (left + right) / 2)
            break;
        left = right;
    }
    return count;
}

} // namespace glancer::display
