/*
 * Paints the part of a sheet that lies in a given area and finds out which cells have anything to
 * show. paint() shifts the painter so that the rest can draw in sheet pixels, with the headings to
 * the left of the area and above it. The layers follow in a fixed order: background, gridlines,
 * fills, texts, borders, drawings. Texts can cover more cells than their own, so they are
 * collected before the gridlines, which make way for them.
 */
#include "display/sheet/sheet_painter.h"

#include "display/sheet/drawings.h"
#include "platform/text.h"

#include <QFontMetrics>

namespace glancer::display::sheet {

namespace {

constexpr QColor gridlineColor{0xD4, 0xD7, 0xDB};
constexpr QColor headingColor{0xF1, 0xF2, 0xF4};
constexpr QColor markedHeadingColor{0xCF, 0xDD, 0xF2};
constexpr QColor headingLineColor{0xB4, 0xB8, 0xBE};
constexpr QColor headingTextColor{0x3C, 0x40, 0x46};
constexpr int headingFontPixels = 12;
constexpr int headingPadding = 3;

/// How far a thick line or an arrow's head reaches beyond its drawing.
constexpr QMargins drawingOverhang{8, 8, 8, 8};

// No fill and white count as the same, so neither marks a cell as used on a white sheet.
SheetColor orWhite(SheetColor fill)
{
    return fill == sheet_color::none ? sheet_color::white : fill;
}

bool hasText(const Cell& cell)
{
    return !cell.text.empty();
}

} // namespace

SheetPainter::SheetPainter(const Sheet& sheet)
    : m_sheet(sheet)
    , m_grid(sheet)
    , m_background(orWhite(sheet.layout().fill))
{
    m_headingFont.setPixelSize(headingFontPixels);
}

CellText SheetPainter::textOf(int row, const Cell& cell) const
{
    // Cells of one style share a font. The map fills up inside const methods, so one painter must
    // not serve two threads at once.
    auto font = m_fontsByStyle.find(cell.style);
    if (font == m_fontsByStyle.end())
        font = m_fontsByStyle.emplace(cell.style, fontOf(m_sheet.attributes(cell).font, m_sheet)).first;
    return {m_sheet, m_grid, row, cell, font->second};
}

QSize SheetPainter::extent(const Look& look) const
{
    // Starting from one cell, even an empty sheet has an extent of 1 by 1.
    QRect used(0, 0, 1, 1);
    for (int row = 0; row < m_sheet.rowCount(); ++row) {
        const Cell* lastText = nullptr;
        for (const Cell& cell : m_sheet.row(row)) {
            const CellAttributes& attributes = m_sheet.attributes(cell);
            if (hasText(cell) || attributes.hasBorders || orWhite(attributes.fill) != m_background)
                used |= QRect(cell.column, row, 1, 1);
            lastText = hasText(cell) ? &cell : lastText;
        }
        // Only the row's last text is measured for its reach beyond its own cell, which spares
        // building a CellText for the others.
        if (lastText && m_sheet.attributes(*lastText).alignment & (sheet_align::spill | sheet_align::across))
            used |= textOf(row, *lastText).cells();
    }
    for (const Drawing& drawing : look.drawings ? std::span(m_sheet.drawings()) : std::span<const Drawing>())
        used |= QRect(m_grid.cellAt(m_grid.areaOf(drawing.object).bottomRight()), QSize(1, 1));
    return used.size();
}

bool SheetPainter::showsAnythingOn(const QRect& cells, const Look& look) const
{
    const QRect area = m_grid.areaOf(cells);
    // The letters decide, not the cells that the text covers, so cells that the text spans without
    // putting a letter there do not count.
    if (std::ranges::any_of(textsIn(cells), [&](const CellText& text) { return text.letterArea().intersects(area); }))
        return true;
    bool marked = false;
    forEachCell(cells, [&](QRect, const CellAttributes& attributes) {
        marked = marked || attributes.hasBorders || orWhite(attributes.fill) != m_background;
    });
    const auto isOn = [&](const Drawing& drawing) { return m_grid.areaOf(drawing.object).intersects(area); };
    return marked || (look.drawings && std::ranges::any_of(m_sheet.drawings(), isOn));
}

QPoint SheetPainter::headingSize(const Look& look) const
{
    const QFontMetrics metrics(m_headingFont);
    // The height is 12 + 8 = 20 pixels. The width is that of five digits whatever rows are in
    // sight, so the cells do not shift sideways during scrolling.
    return look.headings ? QPoint(metrics.horizontalAdvance("00000") + 2 * headingPadding, headingFontPixels + 8)
                         : QPoint();
}

void SheetPainter::paint(QPainter& painter, const QRect& area, const Look& look, const QRect& marked) const
{
    const QPoint headings = headingSize(look);
    painter.save();
    // The area's corner lands just inside the headings. With the area at (300, 200) and headings
    // of 41 by 20, the shift is (-259, -180) and pixel 300 comes to 41.
    painter.translate(headings - area.topLeft());
    // The headings lie outside the area, so they have to be painted before the clip below shuts
    // them out.
    if (look.headings)
        paintHeadings(painter, area, headings, marked);
    // Without headings, the borders of the first cells have room.
    painter.setClipRect(look.headings ? area : area + QMargins(2, 2, 0, 0), Qt::IntersectClip);
    paintCells(painter, area, look);
    painter.restore();
}

/// Also the nearest text on either side of each row, which may run in.
std::vector<CellText> SheetPainter::textsIn(const QRect& cells) const
{
    std::vector<CellText> texts;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        const std::span all = m_grid.rows.size(row) > 0 ? m_sheet.row(row) : std::span<const Cell>();
        auto cell = std::ranges::lower_bound(all, cells.left(), {}, &Cell::column);
        // Steps back to the nearest text left of the cells, or to the row's first cell. For
        // columns 3 to 5 and texts in 0, 1, 4, 8 and 9, the loop below looks at 1, 4 and 8: the
        // first text beyond the right edge is still tried, then the row is done.
        while (cell != all.begin() && !hasText(*--cell)) {}
        for (bool beyond = false; cell != all.end() && !beyond; ++cell) {
            if (!hasText(*cell))
                continue;
            beyond = cell->column > cells.right();
            if (CellText text = textOf(row, *cell); text.cells().intersects(cells))
                texts.push_back(std::move(text));
        }
    }
    return texts;
}

void SheetPainter::forEachCell(const QRect& cells, const std::function<void(QRect, const CellAttributes&)>& visit) const
{
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        const std::span all = m_sheet.row(row);
        for (auto cell = std::ranges::lower_bound(all, cells.left(), {}, &Cell::column);
             cell != all.end() && cell->column <= cells.right(); ++cell) {
            // Cells in a row or column of no size have an empty area and are passed over.
            if (const QRect area = m_grid.areaOf(QPoint(cell->column, row)); !area.isEmpty())
                visit(area, m_sheet.attributes(*cell));
        }
    }
}

void SheetPainter::paintCells(QPainter& painter, const QRect& area, const Look& look) const
{
    const QRect cells = m_grid.cellsIn(area);
    const std::vector<CellText> texts = textsIn(cells);
    painter.fillRect(area, toQt(m_background));
    if (look.gridlines)
        paintGridlines(painter, area, texts);
    forEachCell(cells, [&](QRect cell, const CellAttributes& attributes) {
        // The fill reaches one pixel up and to the left, over the gridlines that belong to the
        // neighbours there. Cells in the background's color are left out and so keep their
        // gridlines.
        if (const SheetColor fill = orWhite(attributes.fill); fill != m_background)
            painter.fillRect(cell.adjusted(-1, -1, 0, 0), toQt(fill));
    });
    // All fills are down by now, so a text that runs into the next cell is not covered by that
    // cell's fill. The borders come later for the same reason.
    for (const CellText& text : texts)
        text.paint(painter);
    forEachCell(cells, [&](QRect cell, const CellAttributes& attributes) { paintBorders(painter, cell, attributes); });

    if (!look.drawings)
        return;
    for (const Drawing& drawing : m_sheet.drawings()) {
        if (const QRect place = m_grid.areaOf(drawing.object);
            !place.isNull() && area.intersects(place + drawingOverhang))
            paintDrawing(painter, place, drawing, m_sheet);
    }
}

/// They stop short of a text that covers several cells.
void SheetPainter::paintGridlines(QPainter& painter, const QRect& area, const std::vector<CellText>& texts) const
{
    const QRect cells = m_grid.cellsIn(area);
    // Begins one column early, because the line at the left of the first cell belongs to the
    // column before it.
    for (int column = cells.left() - 1; column <= cells.right(); ++column)
        painter.fillRect(m_grid.columns.end(column) - 1, area.top(), 1, area.height(), gridlineColor);
    // This comes between the two directions: it wipes out the vertical lines inside the text's
    // cells, except the one at their right end, and the horizontal lines are drawn afterwards over
    // what it wiped.
    for (const CellText& text : texts) {
        if (text.cells().width() > 1)
            painter.fillRect(m_grid.areaOf(text.cells()).adjusted(0, 0, -1, 0), toQt(m_background));
    }
    for (int row = cells.top() - 1; row <= cells.bottom(); ++row) {
        if (row < cells.top() || m_grid.rows.size(row) > 0)
            painter.fillRect(area.left(), m_grid.rows.end(row) - 1, area.width(), 1, gridlineColor);
    }
}

void SheetPainter::paintHeadings(QPainter& painter, const QRect& area, QPoint size, const QRect& marked) const
{
    const auto heading = [&](const QRect& box, const QString& text, bool isMarked) {
        if (box.isEmpty())
            return;
        // The smaller box painted on top leaves a line of one pixel at the right and at the
        // bottom.
        painter.fillRect(box, headingLineColor);
        painter.fillRect(box.adjusted(0, 0, -1, -1), isMarked ? markedHeadingColor : headingColor);
        if (box.height() >= headingFontPixels)
            painter.drawText(box, Qt::AlignCenter, text);
    };
    const QRect cells = m_grid.cellsIn(area);
    const QRect corner(area.topLeft() - size, QSize(size.x(), size.y()));
    painter.save();
    painter.setClipRect(corner | area, Qt::IntersectClip);
    painter.setFont(m_headingFont);
    painter.setPen(headingTextColor);
    // The default for the marked cells is an empty rectangle from 0 to -1, which no column or row
    // falls into.
    for (int column = cells.left(); column <= cells.right(); ++column) {
        heading({m_grid.columns.start(column), corner.top(), m_grid.columns.size(column), size.y()},
                decoded(letters(column)), column >= marked.left() && column <= marked.right());
    }
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        heading({corner.left(), m_grid.rows.start(row), size.x(), m_grid.rows.size(row)}, QString::number(row + 1),
                row >= marked.top() && row <= marked.bottom());
    }
    // The first headings may begin before the area and reach into the corner, so the corner is
    // painted last, over them.
    heading(corner, {}, false);
    painter.restore();
}

} // namespace glancer::display::sheet
