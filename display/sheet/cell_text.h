#pragma once

#include "display/sheet/grid.h"

#include <QPainter>

namespace glancer::display::sheet {

/// A text of the sheet, as Unicode with line feeds as its only control characters.
QString decoded(std::string_view text);
/// Falls back on the sheet's own font.
QFont fontOf(const SheetFont& font, const Sheet& sheet);
/// Breaks the text into lines that fit the box, if the attributes ask for that.
void paintTextBox(QPainter& painter, const QRect& box, const QString& text, const CellAttributes& attributes);

/// A cell's text and the room that it takes: a label runs on into empty neighbours, and a number that is too wide is
/// narrowed or replaced by marks, since a part of it would mislead.
class CellText {
public:
    CellText(const Sheet& sheet, const Grid& grid, int row, const Cell& cell, const QFont& font);

    /// The cells that it covers.
    QRect cells() const { return m_cells; }
    /// Where its letters may show, within those cells: blanks at either end take room and show nothing.
    QRect letterArea() const;
    void paint(QPainter& painter) const;

private:
    bool isValue() const;
    void centreAcross(const Sheet& sheet);
    void spill(const Sheet& sheet, const Grid& grid, double width);
    void squeeze(double width);
    void fillWith(const QString& text);
    void fillAround(const CellFill& fill, std::string_view text);

    const CellAttributes& m_attributes;
    QFont m_font;
    QString m_text;
    QRect m_cells;
    QRect m_area;
    double m_left = 0;
    bool m_wraps = false;
    double m_narrowing = 1;
};

} // namespace glancer::display::sheet
