#pragma once

#include "display/sheet/script.h"

#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace glancer::display::sheet {

struct Cell {
    int column;
    uint32_t style;
    std::string text;
};

/// A character that a cell's text repeats to fill the cell's width, and the place in the text where it does.
struct CellFill {
    size_t at;
    std::string character;
};

struct Drawing {
    SheetObject object; ///< without its data, which is in the other fields
    std::string text;
    ShapeRecord shape;
    std::vector<ShapePoint> points;
};

/// What a reader has delivered of one sheet. Here rows and columns count from 0; lengths are twips and texts UTF-8.
class Sheet {
public:
    /// A sheet with nothing in it.
    Sheet();

    /// Copies what the record points at, its text in the script's letters.
    void add(const SheetRecord& record, Script& script);

    const SheetLayout& layout() const { return m_layout; }
    const SheetWindow& window() const { return m_window; }
    int columnWidth(int column) const;
    int rowHeight(int row) const;

    /// As far as there are cells.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }
    /// From left to right.
    std::span<const Cell> row(int index) const;
    const Cell* find(int row, int column) const;
    const CellAttributes& attributes(const Cell& cell) const { return m_styles[cell.style]; }
    /// Null where the cell repeats no character of its own.
    const CellFill* fillOf(int row, int column) const;

    const std::vector<Drawing>& drawings() const { return m_drawings; }

private:
    void addCell(const SheetCell& cell, Script& script);
    void addDrawing(const SheetObject& object, Script& script);
    uint32_t styleOf(const CellAttributes& attributes);

    SheetLayout m_layout;
    SheetWindow m_window{.gridlines = 1, .headings = 1};
    std::map<int, int> m_widths;
    std::map<int, int> m_heights;
    std::vector<std::vector<Cell>> m_rows;
    std::map<std::pair<int, int>, CellFill> m_fills; ///< by row and column
    int m_columnCount = 0;
    std::vector<CellAttributes> m_styles;
    std::unordered_map<std::string, uint32_t> m_styleByBytes;
    uint32_t m_lastStyle = 0;
    std::vector<Drawing> m_drawings;
};

} // namespace glancer::display::sheet
