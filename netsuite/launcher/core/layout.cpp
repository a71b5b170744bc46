/*
 * Computes where entries and tool buttons lie and where a key moves the selection. A Layout
 * chooses its style and places its cells once, in the constructor; hit tests and moves then read
 * those cells, so a changed table, size or selection needs a new Layout. A ToolRow stores no
 * positions and derives them from the button index on each call.
 */
#include "netsuite/launcher/core/layout.h"

#include "netsuite/launcher/core/status.h"

#include <algorithm>

namespace glancer::launcher {

// An empty table, or one with nothing after the first entry shown, leaves m_last below m_first;
// the placing loops then do not run and after() returns early.
Layout::Layout(const LauncherTable& table, const Setting& setting)
    : m_first(setting.firstEntry)
    , m_last(table.count() - 1)
    , m_selected(setting.selected)
{
    // One entry with a picture puts the whole table into picture style, and it takes precedence
    // over a button size.
    if (std::ranges::any_of(table.entries, [](const LauncherEntry& entry) { return entry.up.has_value(); }))
        m_style = Style::Pictures;
    else if (setting.buttonSize.x > 0 && setting.buttonSize.y > 0)
        m_style = Style::Buttons;

    if (m_style == Style::Icons)
        placeIcons(table, setting);
    else
        placeCells(table, setting);
}

void Layout::placeIcons(const LauncherTable& table, const Setting& setting)
{
    constexpr int titleWidth = 84, titleDrop = 46;
    Extent at{table.iconPosition.x, table.iconPosition.y + setting.top};
    for (int entry = m_first, column = 0, row = 0; entry <= m_last; ++entry) {
        const Extent title = setting.measure(table.entries[entry].title, titleWidth);
        // The title is centred under the button and may be wider than it: a title of 84 pixels
        // under a 44 pixel button starts 20 pixels to its left.
        m_cells.push_back({entry,
                           column++,
                           row,
                           {at.x, at.y, iconButtonSize.x, iconButtonSize.y},
                           {at.x + (iconButtonSize.x - title.x) / 2, at.y + titleDrop, title.x, title.y}});
        at.x += table.iconStep.x;
        // The test follows the placing, so a row has at least one icon. With a width of 400, a
        // start of 10 and a step of 90, icons lie at 10, 100, 190 and 280; the next x of 370 is
        // past 310 and starts a new row.
        if (at.x >= setting.width - table.iconStep.x) {
            at = {table.iconPosition.x, at.y + table.iconStep.y + iconButtonSize.y};
            column = 0;
            ++row;
        }
    }
}

void Layout::placeCells(const LauncherTable& table, const Setting& setting)
{
    constexpr int titleIndent = 59, titleDrop = 10, titleMargin = 5;
    Extent at{table.cellPosition.x, table.cellPosition.y + setting.top};
    for (int entry = m_first, column = 0, row = 0; entry <= m_last; ++entry) {
        // The selected entry shows its pressed picture. In picture style an entry without the
        // picture asked for is skipped before the column advances, so it leaves no gap.
        const auto& picture = entry == m_selected ? table.entries[entry].down : table.entries[entry].up;
        if (m_style == Style::Pictures && !picture)
            continue;
        const Extent size = picture ? picture->size : setting.buttonSize;
        const Box face{at.x, at.y, size.x, size.y};
        // The title keeps clear of the left part of the button: on a face 200 wide, it starts at
        // 59 and is 136 wide.
        const Box title{at.x + titleIndent, at.y + titleDrop, size.x - titleIndent - titleMargin, size.y - titleDrop};
        m_cells.push_back({entry, column++, row, face, picture ? Box() : title});
        at.x = face.right() + table.cellGap.x;
        if (column >= table.columns) {
            at = {table.cellPosition.x, face.bottom() + table.cellGap.y};
            column = 0;
            ++row;
        }
    }
}

std::optional<int> Layout::entryAt(Extent point) const
{
    // The empty title box of a picture contains no point, so such a cell is hit by its face alone.
    const auto hit = std::ranges::find_if(
        m_cells, [&](const Cell& cell) { return cell.face.contains(point) || cell.title.contains(point); });
    return hit == m_cells.end() ? std::nullopt : std::optional(hit->entry);
}

int Layout::after(Move move) const
{
    if (m_first > m_last)
        return m_selected;
    const auto from = std::ranges::find(m_cells, m_selected, &Cell::entry);
    // This reads the column through from, so it may be called only when the selected entry has a
    // cell. A row without that column, such as row -1 above the top or a short last row, leaves
    // the selection where it is.
    const auto inRow = [&](int row) {
        const auto to = std::ranges::find_if(
            m_cells, [&](const Cell& cell) { return cell.row == row && cell.column == from->column; });
        return to == m_cells.end() ? m_selected : to->entry;
    };
    // An entry without pictures has no cell, and so no neighbours above or below.
    const bool placed = from != m_cells.end();

    switch (move) {
    case Move::Left:
        // Left and Right count through the entries, not the cells, and wrap at the ends.
        return m_selected == m_first ? m_last : m_selected - 1;
    case Move::Right:
        return m_selected == m_last ? m_first : m_selected + 1;
    case Move::Home:
        return m_first;
    case Move::End:
        return m_last;
    case Move::Up:
    case Move::Previous:
        return placed ? inRow(from->row - 1) : m_selected;
    case Move::Down:
    case Move::Next:
        return placed ? inRow(from->row + 1) : m_selected;
    case Move::PageUp:
        return placed ? inRow(0) : m_selected;
    case Move::PageDown:
        return placed ? inRow(m_cells.back().row) : m_selected;
    }
    return m_selected;
}

Box ToolRow::button(int index) const
{
    constexpr int gap = 6, wideGap = 10, top = 2;
    // The launch pad sets only its built-in entries apart.
    const int gaps = isLaunchPad ? (index > 0 ? gap : 0) + (index > 2 ? wideGap : 0) : index * gap;
    // On a launch pad with a connection box, button 3 starts at 286 + 6 + 3 * 38 + 16 = 422.
    const int left = (hasConnectionBox ? connectionBox.right() : 0) + gap;
    return {left + index * buttonSize.x + gaps, top, buttonSize.x, buttonSize.y};
}

std::optional<int> ToolRow::buttonAt(Extent point) const
{
    for (int index = 0; index < count; ++index) {
        // A point in the gap between two buttons belongs to neither.
        if (button(index).contains(point))
            return index;
    }
    return std::nullopt;
}

int ToolRow::after(Move move, int selected) const
{
    switch (move) {
    case Move::Left:
        return std::max(selected - 1, 0);
    case Move::Right:
        return std::min(selected + 1, count - 1);
    case Move::Home:
        return 0;
    case Move::End:
        return count - 1;
    case Move::Next:
        // Next and Previous wrap while Left and Right stop: from the last of 5 buttons, Next gives
        // 0 and Right stays at 4. The remainder needs a count above 0.
        return (selected + 1) % count;
    case Move::Previous:
        return (selected + count - 1) % count;
    default:
        return selected;
    }
}

Extent ToolRow::launchPadSize(bool hasStatusBar) const
{
    // With more than three buttons, 22 of the 26 pixels are the gaps that button() adds, which
    // leaves 4 at the right edge.
    constexpr int margins = 26, rowHeight = 40, foot = 2;
    return {(hasConnectionBox ? connectionBox.right() : 0) + count * buttonSize.x + margins,
            rowHeight + (hasStatusBar ? statusBarHeight : foot)};
}

} // namespace glancer::launcher
