/*
 * Converts the sheet's twips and cell anchors to pixels. Both axes are summed up on construction,
 * so later changes to the sheet's sizes do not reach a grid.
 */
#include "display/sheet/grid.h"

namespace glancer::display::sheet {

namespace {

int pixels(int twips)
{
    // Rounds to the nearest: at 15 twips to the pixel, 22 would give 1 and 23 would give 2.
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

int placeIn(const Axis& axis, int number, int offset, int wholeCell)
{
    // Anchors number cells from 1, and the offset is a share of the cell: 512 of 1024 in a column
    // 64 wide adds 32.
    return axis.start(number - 1) + axis.size(number - 1) * std::clamp(offset, 0, wholeCell) / wholeCell;
}

} // namespace

Grid::Grid(const Sheet& sheet)
    : columns(sheet_reader::columnCount, [&](int column) { return pixels(sheet.columnWidth(column)); })
    , rows(INT16_MAX, [&](int row) { return pixels(sheet.rowHeight(row)); })
{
}

QRect Grid::areaOf(const QRect& cells) const
{
    return {QPoint(columns.start(cells.left()), rows.start(cells.top())),
            QPoint(columns.end(cells.right()) - 1, rows.end(cells.bottom()) - 1)};
}

QRect Grid::areaOf(const SheetObject& object) const
{
    constexpr int wholeColumn = 1024, wholeRow = 256;
    const QPoint first(placeIn(columns, object.leftColumn, object.leftOffset, wholeColumn),
                       placeIn(rows, object.topRow, object.topOffset, wholeRow));
    const QPoint last(placeIn(columns, object.rightColumn, object.rightOffset, wholeColumn),
                      placeIn(rows, object.bottomRow, object.bottomOffset, wholeRow));
    // The last point lies just past the object, while a QRect includes its corner. Anchors in
    // reverse order are swapped.
    return QRect(first, last - QPoint(1, 1)).normalized();
}

} // namespace glancer::display::sheet
