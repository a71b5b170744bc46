#pragma once

#include "display/sheet/cell_text.h"

namespace glancer::display::sheet {

/// What is shown besides the cells.
struct Look {
    bool gridlines, headings, drawings;
};

/// Paints any part of a sheet, for the screen or for paper. The work grows with the part, not with the sheet.
class SheetPainter {
public:
    /// The sheet outlives the painter, and may not change under it.
    explicit SheetPainter(const Sheet& sheet);

    const Grid& grid() const { return m_grid; }
    /// The columns and rows up to the last that has anything to show.
    QSize extent(const Look& look) const;
    /// Whether anything but gridlines and headings shows on the cells: a letter, a fill, a border or a drawing.
    bool showsAnythingOn(const QRect& cells, const Look& look) const;
    /// The room that the headings take to the left of the cells and above them.
    QPoint headingSize(const Look& look) const;

    /// Puts the area of the sheet at the painter's origin, behind its headings. Those of the marked cells stand out.
    void paint(QPainter& painter, const QRect& area, const Look& look, const QRect& marked = {}) const;

private:
    CellText textOf(int row, const Cell& cell) const;
    std::vector<CellText> textsIn(const QRect& cells) const;
    void forEachCell(const QRect& cells, const std::function<void(QRect area, const CellAttributes&)>& visit) const;
    void paintCells(QPainter& painter, const QRect& area, const Look& look) const;
    void paintGridlines(QPainter& painter, const QRect& area, const std::vector<CellText>& texts) const;
    void paintHeadings(QPainter& painter, const QRect& area, QPoint size, const QRect& marked) const;

    const Sheet& m_sheet;
    Grid m_grid;
    SheetColor m_background;
    QFont m_headingFont;
    mutable std::unordered_map<uint32_t, QFont> m_fontsByStyle;
};

} // namespace glancer::display::sheet
