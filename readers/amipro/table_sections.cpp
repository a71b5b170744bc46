/*
 * Reads a table's shape, column widths and cells into one Table. [tbl] has to come first, because
 * it sets the row and column counts that entries of [w] and [data] are checked against; entries
 * outside them are dropped. A cell's text is not stored, only the offset where it begins.
 */
#include "readers/amipro/table_sections.h"

namespace glancer::amipro {

namespace {

constexpr size_t entryDepth = 3;
/// So many widths still make one item of the stream.
constexpr int maxColumns = 256;

constexpr int textContent = 1;
constexpr int formulaLines = 3;

enum CellFlag { HasFormula = 0x40, Joined = 0x80, FirstOfJoined = 0x100 };

void readShape(SectionLines& lines, Table& table)
{
    const auto [rows, columns, flags, rowGap, width, columnGap] = numbersOf<6>(lines.line().value_or(""));
    table.rows = toWord(rows);
    // Width 2000 and gap 100 give each column 2100, and half the gap, 50, becomes each side
    // margin. The clamp keeps a negative count from turning into a huge size.
    table.columnWidths.assign(size_t(std::clamp(columns, 0, maxColumns)), toWord(int64_t(width) + columnGap));
    const int16_t side = toWord(columnGap / 2);
    table.cellMargins = {side, toWord(rowGap / 2), side, toWord(rowGap / 2)};
}

void readWidths(SectionLines& lines, Table& table)
{
    while (const auto line = lines.lineAt(entryDepth)) {
        const auto [column, width, gap] = numbersOf<3>(*line);
        if (line->empty() || column < 0 || column >= std::ssize(table.columnWidths))
            continue;
        table.columnWidths[size_t(column)] = toWord(int64_t(width) + gap);
        // The margins belong to the whole table, so the last entry read decides them.
        table.cellMargins.left = table.cellMargins.right = toWord(gap / 2);
    }
}

void readCell(std::string_view line, SectionLines& lines, Table& table)
{
    const auto [row, column, flags, joinedRows, span, shade, borders, content, spare1, spare2, hasPicture, picture] =
        numbersOf<12>(line);
    Cell cell;
    // The text and the formula lines are consumed before the range check, so that a dropped cell
    // still leaves the input at the next one.
    if (content == textContent) {
        cell.textOffset = lines.input().position();
        skipToClose(lines.input());
        readLine(lines.input());
    } else if (hasPicture == 1) {
        cell.picture = picture;
    }
    if (flags & HasFormula)
        lines.skip(formulaLines);

    const int columns = int(table.columnWidths.size());
    if (row < 0 || row >= table.rows || column < 0 || column >= columns)
        return;
    // The span includes this cell, so span 2 at column 0 of 2 gives 1. The range check above keeps
    // the upper bound at 1 or more, as std::clamp needs.
    if ((flags & Joined) && (flags & FirstOfJoined))
        cell.joinedCells = int16_t(std::clamp(span, 1, columns - column) - 1);
    else if (flags & Joined)
        cell = {};
    // A cell covered by a join arrives here emptied but keeps its place. Row 1, column 1 of 2
    // columns gives 3.
    cell.place = row * columns + column;
    table.cells.push_back(cell);
}

void readCells(SectionLines& lines, Table& table)
{
    for (auto line = lines.line(); line && depthOf(*line) != entryDepth - 1; line = lines.line()) {
        if (depthOf(*line) == entryDepth)
            readCell(*line, lines, table);
    }
    // A long table is stored in groups of fifty rows, the last group first.
    std::ranges::stable_sort(table.cells, {}, &Cell::place);
}

} // namespace

void readTableSection(std::string_view tag, SectionLines& lines, Table& table)
{
    if (tag == "tbl")
        readShape(lines, table);
    else if (tag == "w")
        readWidths(lines, table);
    else if (tag == "data")
        readCells(lines, table);
}

} // namespace glancer::amipro
