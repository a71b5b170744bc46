/*
 * Loads a workbook's sheets one at a time and shows, copies, searches and prints the current one.
 * A timer calls loadMore(), which adds a batch of records to the sheet and refreshes the grid; an
 * empty m_reading means that there is nothing more to read. Copying, searching and paginating call
 * finishLoading() first, since they need the whole sheet. The grid keeps measures taken from
 * m_sheet, so a change to the sheet has to be followed by refresh().
 */
#include "display/sheet/sheet_view.h"

#include "include/qbres.h"

#include <QClipboard>
#include <QGuiApplication>

namespace glancer::display {

using namespace sheet;

namespace {

constexpr int recordsPerStep = 20000;
// At 20 twips to the point, the 15 twips of a pixel are 0.75 points.
constexpr double pointsPerPixel = twipsPerPixel / twipsPerPoint;

bool isOn(SheetSwitch option, bool inFile)
{
    return option == SheetSwitch::AsInFile ? inFile : option == SheetSwitch::On;
}

/// The readers pad numbers with blanks to line them up.
QString plainText(const Cell* cell)
{
    QString text = cell ? decoded(cell->text) : QString();
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// Quoted where a spreadsheet that it is pasted into would otherwise misread it.
QString fieldFor(const Cell* cell)
{
    QString text = plainText(cell);
    // Quotes inside are doubled, so "a" b becomes """a"" b".
    return text.contains('\n') || text.startsWith('"') ? '"' + text.replace('"', "\"\"") + '"' : text;
}

/// What the file's margins leave of the paper; all that can be printed on when they leave too little.
QRectF printedArea(const Paper& paper, const SheetLayout& layout)
{
    const QMarginsF margins(layout.leftMargin, layout.topMargin, layout.rightMargin, layout.bottomMargin);
    const QRectF inside = paper.whole - margins / twipsPerPoint;
    // Less than two inches either way, 144 points, is too little. Margins of 250 points on both
    // sides of a paper 612 wide leave 112, so the printable area is taken.
    return std::min(inside.width(), inside.height()) >= 2 * pointsPerInch ? inside & paper.printable : paper.printable;
}

} // namespace

SheetView::SheetView(ViewHost& host, const Source& source)
    : m_host(host)
    , m_workbook(source)
{
    m_loading.callOnTimeout([this] { loadMore(); });
    beginSheet(0);
}

void SheetView::beginSheet(int index)
{
    m_index = index;
    m_reading.reset();
    m_sheet = {};
    // If the reading does not come about, m_reading stays empty and the sheet shows as complete
    // with nothing in it.
    const bool opened = guarded(false, [&] { return m_reading.emplace(m_workbook, index), true; });
    if (!opened || !m_workbook.sheets()[index].isWhole)
        m_host.showProblem();
    // The scroll ranges never shrink below the bars' positions, so these go back to 0 before
    // refresh() sets the ranges for the new sheet.
    m_grid.rewind();
    refresh();
    m_host.showPage(index + 1, pageCount(), pageName());
}

int SheetView::loadMore()
{
    if (m_reading) {
        // Dropped before the refresh, so that the last one tells the grid that the sheet is
        // complete and its true extent is worked out.
        if (!m_reading->readInto(m_sheet, recordsPerStep))
            m_reading.reset();
        refresh();
    }
    if (m_reading)
        return std::min(100 * m_sheet.rowCount() / std::max<int>(m_sheet.layout().rows, 1), 99);
    m_loading.stop();
    return 100;
}

void SheetView::finishLoading()
{
    while (m_reading)
        loadMore();
}

void SheetView::goToPage(int page)
{
    if (page == m_index)
        return;
    beginSheet(page);
    m_loading.start();
    // The first step is taken at once, without waiting for the timer. It follows the start because
    // it stops the timer itself when it finds the sheet finished.
    loadMore();
}

QString SheetView::pageName() const
{
    return decoded(m_workbook.sheets()[m_index].name);
}

Look SheetView::look(bool fileWantsGridlines, bool fileWantsHeadings) const
{
    const ViewerOptions& options = m_host.options();
    // The toggle comes before the option, and the option before the file. It holds for printing
    // too and lasts from sheet to sheet until applyOptions() clears it.
    return {.gridlines = m_toggledGridlines.value_or(isOn(options.ssGridlines, fileWantsGridlines)),
            .headings = isOn(options.ssHeadings, fileWantsHeadings),
            .drawings = options.ssGraphicObjects != 0};
}

Look SheetView::printedLook() const
{
    return look(m_sheet.layout().printGridlines, m_sheet.layout().printHeadings);
}

void SheetView::refresh()
{
    m_grid.showSheet(m_sheet, look(m_sheet.window().gridlines, m_sheet.window().headings), !m_reading);
}

void SheetView::applyOptions()
{
    m_toggledGridlines.reset();
    refresh();
}

int SheetView::contextMenu() const
{
    return qbres::SpreadsheetMenu;
}

std::optional<bool> SheetView::ownCommandState(int id) const
{
    return id == qbres::CommandToggleGridlines ? std::optional(m_grid.look().gridlines) : std::nullopt;
}

void SheetView::runOwnCommand(int)
{
    m_toggledGridlines = !m_grid.look().gridlines;
    refresh();
}

void SheetView::copy()
{
    finishLoading();
    // The extent can reach past the last cell because of drawings or long texts, hence the cut. A
    // selection of whole columns is likewise kept to the used rows; one entirely outside them
    // gives an empty text.
    const QRect used = QRect(QPoint(), m_grid.extent()) & QRect(0, 0, m_sheet.columnCount(), m_sheet.rowCount());
    const QRect cells = m_grid.currentCell() ? m_grid.selectedCells() & used : used;
    QString text;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column)
            text += fieldFor(m_sheet.find(row, column)) + (column < cells.right() ? '\t' : '\n');
    }
    // A single cell goes without quotes and without the line end.
    if (cells.size() == QSize(1, 1))
        text = plainText(m_sheet.find(cells.y(), cells.x()));
    QGuiApplication::clipboard()->setText(text);
}

QString SheetView::selectedText() const
{
    const auto cell = m_grid.currentCell();
    return cell ? plainText(m_sheet.find(cell->y(), cell->x())) : QString();
}

bool SheetView::findNext(const Search& search)
{
    finishLoading();
    const int step = search.down ? 1 : -1;
    // These places lie just before the first cell and just after the last row, so no cell is
    // missed when nothing is selected.
    const QPoint from = m_grid.currentCell().value_or(search.down ? QPoint(-1, 0) : QPoint(0, m_sheet.rowCount()));
    // The current cell may lie below the last row, so the bound takes it in; such rows are empty.
    for (int row = from.y(); row >= 0 && row <= std::max(m_sheet.rowCount(), from.y()); row += step) {
        const std::span cells = m_sheet.rowHeight(row) > 0 ? m_sheet.row(row) : std::span<const Cell>();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[search.down ? i : cells.size() - 1 - i];
            // In the starting row only cells further on count. Going up from column 4, column 2
            // gives (2 - 4) * -1 = 2 and counts, while column 6 gives -2 and does not.
            const bool isBeyond = row != from.y() || (cell.column - from.x()) * step > 0;
            if (isBeyond && search.occursIn(decoded(cell.text))) {
                m_grid.goTo({cell.column, row});
                return true;
            }
        }
    }
    return false;
}

QPageLayout::Orientation SheetView::preferredOrientation() const
{
    const SheetPainter& sheet = m_grid.sheetPainter();
    // The start of the column after the last used one is the width of all the used ones.
    const int pixels = sheet.headingSize(printedLook()).x() + sheet.grid().columns.start(m_grid.extent().width());
    const QRectF paper({}, defaultPaperSize());
    const bool fits = pixels * pointsPerPixel <= printedArea({paper, paper}, m_sheet.layout()).width();
    return fits ? QPageLayout::Portrait : QPageLayout::Landscape;
}

/// The pages go down the sheet first, then across. A part of the sheet with nothing on it is no page.
Printout SheetView::paginate(const Paper& paper)
{
    finishLoading();
    const Look printed = printedLook();
    const QRectF area = printedArea(paper, m_sheet.layout());
    const SheetPainter& sheet = m_grid.sheetPainter();
    const QPoint headings = sheet.headingSize(printed);
    // The room is in sheet pixels: an area of 540 by 720 points holds 720 by 960, less the
    // headings.
    const QSize room = (area.size() / pointsPerPixel).toSize() - QSize(headings.x(), headings.y());
    const std::vector<int> columns = sheet.grid().columns.breaks(m_grid.extent().width(), room.width());
    const std::vector<int> rows = sheet.grid().rows.breaks(m_grid.extent().height(), room.height());

    std::vector<QRect> parts;
    for (size_t across = 0; across + 1 < columns.size(); ++across) {
        for (size_t down = 0; down + 1 < rows.size(); ++down) {
            // Each break is the first cell of the next part, so breaks at 0, 8 and 15 give the
            // cells 0 to 7 and 8 to 14.
            const QRect cells(QPoint(columns[across], rows[down]), QPoint(columns[across + 1] - 1, rows[down + 1] - 1));
            if (sheet.showsAnythingOn(cells, printed))
                parts.push_back(sheet.grid().areaOf(cells));
        }
    }
    // An empty sheet still prints as its first page of cells.
    if (parts.empty())
        parts.push_back(sheet.grid().areaOf(QRect(0, 0, columns[1], rows[1])));
    // The parts and measures are copied, but the cells are read from this view when a page is
    // painted, so the printout is good only while the view shows this sheet. The painter is
    // fetched anew for each page because refresh() replaces it.
    return {int(parts.size()), [=, this](QPainter& painter, int page) {
                QRect part = parts[page];
                // A part larger than the room is cut off there and does not run into the margins.
                part.setSize(part.size().boundedTo(room));
                painter.translate(area.topLeft());
                painter.scale(pointsPerPixel, pointsPerPixel);
                m_grid.sheetPainter().paint(painter, part, printed);
            }};
}

} // namespace glancer::display
