/*
 * Builds a sheet from a reader's records, one at a time, and answers lookups by row and column.
 * The numbers in cell and size records count from 1 and are lowered by one on the way in. A row's
 * cells are kept sorted by column, which the binary searches here and in the painter rely on.
 * Cells with the same attributes share one entry in a list of styles.
 */
#include "display/sheet/sheet.h"

#include "readers/worksheet/layout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace glancer::display::sheet {

namespace {

int sizeOf(const std::map<int, int>& sizes, int index, int standard)
{
    const auto found = sizes.find(index);
    return found != sizes.end() ? found->second : standard;
}

void setSizes(std::map<int, int>& sizes, const SheetRun& run)
{
    // Both ends belong to the run: 2 to 4 sets the indices 1, 2 and 3. A later run overwrites an
    // earlier one.
    for (int index = run.first; index <= run.last; ++index)
        sizes[index - 1] = run.size;
}

/// Takes the mark of a repeated character out of a text, and the character after it.
std::optional<CellFill> takeFill(std::string& text)
{
    const size_t at = text.find(sheet_reader::fillMark);
    if (at == text.npos)
        return std::nullopt;
    const auto isContinuation = [](char byte) { return (uint8_t(byte) & 0xC0) == 0x80; };
    // The character may have several bytes in UTF-8, so its continuation bytes go with it. In "a",
    // mark, "é", "b" the mark is at 1 and the end moves from 3 to 4, which leaves "ab" and a fill
    // of "é" at 1. A mark at the very end gives an empty character.
    size_t end = std::min(at + 2, text.size());
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    CellFill fill{at, text.substr(at + 1, end - at - 1)};
    text.erase(at, end - at);
    return fill;
}

} // namespace

Sheet::Sheet()
    : m_layout(defaultLayout())
{
}

void Sheet::add(const SheetRecord& record, Script& script)
{
    switch (record.type) {
    case SheetRecordType::Layout:
        m_layout = record.layout;
        if (m_layout.rowHeight == 0)
            m_layout.rowHeight = defaultLayout().rowHeight;
        break;
    case SheetRecordType::Columns:
        // Columns count from 1, so a run that begins at 0 carries the standard width. A layout
        // record that comes later replaces it.
        if (record.run.first == 0)
            m_layout.columnWidth = record.run.size;
        else
            setSizes(m_widths, record.run);
        break;
    case SheetRecordType::Row:
        setSizes(m_heights, record.run);
        break;
    case SheetRecordType::Cell:
        addCell(record.cell, script);
        break;
    case SheetRecordType::Window:
        m_window = record.window;
        break;
    case SheetRecordType::Object:
        addDrawing(record.object, script);
        break;
    }
}

/// Of two records for one cell, the later holds.
void Sheet::addCell(const SheetCell& cell, Script& script)
{
    // Rows that were passed over come into being empty. Row and column have to be at least 1 here.
    m_rows.resize(std::max<size_t>(m_rows.size(), cell.row));
    m_columnCount = std::max<int>(m_columnCount, cell.column);
    Cell added{cell.column - 1, styleOf(cell.attributes),
               cell.text ? script.toUtf8(cell.text, cell.attributes.font) : ""};
    const std::pair cellAt(cell.row - 1, added.column);
    // The mark has to leave the text before the cell is stored. Without a fill, the entry of an
    // earlier record for the same cell must go.
    if (const auto fill = cell.attributes.alignment & sheet_align::fill ? takeFill(added.text) : std::nullopt)
        m_fills[cellAt] = *fill;
    else
        m_fills.erase(cellAt);
    std::vector<Cell>& cells = m_rows[cell.row - 1];
    if (cells.empty() && cell.row > 1)
        cells.reserve(m_rows[cell.row - 2].size());
    // Cells that come from left to right land at the end; others are put in their place, so the
    // order holds.
    const auto place = std::ranges::lower_bound(cells, added.column, {}, &Cell::column);
    if (place != cells.end() && place->column == added.column)
        *place = std::move(added);
    else
        cells.insert(place, std::move(added));
}

uint32_t Sheet::styleOf(const CellAttributes& attributes)
{
    // Successive cells often share their attributes, and this comparison spares them the building
    // of a key. Bytes are compared, so a difference in padding would only cost a second entry.
    if (!m_styles.empty() && std::memcmp(&m_styles[m_lastStyle], &attributes, sizeof attributes) == 0)
        return m_lastStyle;
    const auto [entry, isNew] = m_styleByBytes.try_emplace(
        std::string(reinterpret_cast<const char*>(&attributes), sizeof attributes), uint32_t(m_styles.size()));
    if (isNew)
        m_styles.push_back(attributes);
    return m_lastStyle = entry->second;
}

void Sheet::addDrawing(const SheetObject& object, Script& script)
{
    Drawing& drawing = m_drawings.emplace_back(Drawing{.object = object});
    drawing.object.data = nullptr;
    const auto* data = static_cast<const char*>(object.data);
    if (object.kind == SheetObjectKind::Text) {
        drawing.text = data ? script.toUtf8(data, object.attributes.font) : "";
        return;
    }
    std::memcpy(&drawing.shape, data, sizeof drawing.shape);
    // The points lie in the same block as the shape, beginning where the record has its points
    // member.
    const auto* points = reinterpret_cast<const ShapePoint*>(data + offsetof(ShapeRecord, points));
    drawing.points.assign(points, points + drawing.shape.pointCount);
}

int Sheet::columnWidth(int column) const
{
    return sizeOf(m_widths, column, m_layout.columnWidth);
}

int Sheet::rowHeight(int row) const
{
    return sizeOf(m_heights, row, m_layout.rowHeight);
}

std::span<const Cell> Sheet::row(int index) const
{
    // Any index may be asked for; one outside the sheet gives an empty row.
    return index >= 0 && index < rowCount() ? std::span(m_rows[index]) : std::span<const Cell>();
}

const CellFill* Sheet::fillOf(int row, int column) const
{
    const auto found = m_fills.find({row, column});
    return found != m_fills.end() ? &found->second : nullptr;
}

const Cell* Sheet::find(int rowIndex, int column) const
{
    const std::span cells = row(rowIndex);
    const auto found = std::ranges::lower_bound(cells, column, {}, &Cell::column);
    return found != cells.end() && found->column == column ? &*found : nullptr;
}

} // namespace glancer::display::sheet
