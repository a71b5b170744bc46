#pragma once

#include "display/sheet/axis.h"
#include "display/sheet/sheet.h"

#include <QColor>
#include <QRect>

namespace glancer::display::sheet {

/// A sheet is laid out in whole pixels of 1/96 inch, on paper too.
constexpr int twipsPerPixel = 15;

/// The geometry of a sheet. As a place among the cells, a point's x is the column and its y the row.
struct Grid {
    explicit Grid(const Sheet& sheet);

    QPoint cellAt(QPoint position) const { return {columns.indexAt(position.x()), rows.indexAt(position.y())}; }
    QRect cellsIn(const QRect& area) const { return {cellAt(area.topLeft()), cellAt(area.bottomRight())}; }
    QRect allCells() const { return {0, 0, columns.count(), rows.count()}; }
    /// Its last line and column of pixels are the gridlines.
    QRect areaOf(const QRect& cells) const;
    QRect areaOf(QPoint cell) const { return areaOf(QRect(cell, cell)); }
    QRect areaOf(const SheetObject& object) const;

    Axis columns, rows;
};

inline QColor toQt(SheetColor color)
{
    return {color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF};
}

} // namespace glancer::display::sheet
