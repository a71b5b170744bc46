/*
 * Scrolls a sheet in a viewport and keeps the selection made in it by mouse or keys. The scroll
 * bars hold the sheet pixel at the top left of the cells in sight, and with the heading size they
 * turn viewport positions into sheet positions. Input becomes a target cell, goTo() puts it in the
 * selection, and reveal() widens the scroll ranges, scrolls and asks for a repaint. Geometry and
 * painting go through the painter that showSheet() builds, so that call has to come before them.
 */
#include "display/sheet/grid_widget.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace glancer::display::sheet {

namespace {

constexpr QColor selectionColor{0x1F, 0x63, 0xC6};
constexpr int selectionAlpha = 36;
constexpr QSize scrollStep{32, 17};
/// How far one can scroll beyond the last cell.
constexpr QPoint slack{48, 34};

/// The least scrolling that shows the stretch, or its beginning when it is too long.
void scrollTo(QScrollBar& bar, int start, int end, int visible)
{
    // The outer minimum wins, so the beginning stays in sight. With the bar at 0 and 250 visible,
    // the stretch 300 to 400 scrolls to 150, but 300 to 700 scrolls to 300 and not to 450.
    bar.setValue(std::min(std::max(bar.value(), end - visible), start));
}

} // namespace

GridWidget::GridWidget()
{
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(scrollStep.width());
    verticalScrollBar()->setSingleStep(scrollStep.height());
}

void GridWidget::showSheet(const Sheet& sheet, const Look& look, bool isComplete)
{
    // The painter takes its grid and background from the sheet when it is built, so a change in
    // the sheet needs a new one.
    m_painter.emplace(sheet);
    m_look = look;
    // The painter's extent goes through all the rows, so the plain counts serve while loading. At
    // least one cell is kept, or the last cell in cellForKey() would be at -1.
    m_extent = isComplete ? m_painter->extent(look) : QSize(sheet.columnCount(), sheet.rowCount()).expandedTo({1, 1});
    updateScrollBars();
    viewport()->update();
}

void GridWidget::rewind()
{
    m_selection.reset();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QRect GridWidget::visibleArea() const
{
    const QPoint headings = headingSize();
    // Headings larger than the viewport would leave a negative size; one pixel keeps the area
    // valid.
    return {QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
            (viewport()->size() - QSize(headings.x(), headings.y())).expandedTo({1, 1})};
}

/// The range covers what the sheet holds, and as much of the empty rest as the selection has gone into.
void GridWidget::updateScrollBars(QPoint reach)
{
    const QRect visible = visibleArea();
    const QPoint used = grid().areaOf(QRect({}, m_extent)).bottomRight() + slack;
    const auto setRange = [](QScrollBar& bar, int end, int page) {
        // The end is the last pixel inside, hence the 1. The present value stays within the range,
        // so a refresh does not move the view: end 999 and page 400 give 600, but a bar already at
        // 750 keeps 750.
        bar.setRange(0, std::max(end + 1 - page, bar.value()));
        bar.setPageStep(page);
    };
    setRange(*horizontalScrollBar(), std::max(used.x(), reach.x()), visible.width());
    setRange(*verticalScrollBar(), std::max(used.y(), reach.y()), visible.height());
}

void GridWidget::resizeEvent(QResizeEvent*)
{
    updateScrollBars();
}

void GridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect visible = visibleArea();
    m_painter->paint(painter, visible, m_look, selectedCells());
    if (!m_selection)
        return;

    // paint() has restored the painter's state, so sheet coordinates and the clip that spares the
    // headings are set again.
    painter.translate(headingSize() - visible.topLeft());
    painter.setClipRect(visible);
    // A selection may be far larger than the view. Cut 4 pixels outside it, the outline shows no
    // false edge where the selection goes on out of sight.
    const QRect selected = grid().areaOf(selectedCells()) & (visible + QMargins(4, 4, 4, 4));
    QColor tint = selectionColor;
    tint.setAlpha(selectionAlpha);
    painter.fillRect(selected, tint);
    painter.setPen(QPen(selectionColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (!selected.isEmpty())
        painter.drawRect(QRectF(selected).adjusted(0, 0, -1, -1));
}

std::optional<QPoint> GridWidget::currentCell() const
{
    return m_selection ? std::optional(m_selection->anchor) : std::nullopt;
}

QRect GridWidget::selectedCells() const
{
    if (!m_selection)
        return {};
    // The span puts the corners in order: anchor (2, 5) and end (4, 3) give columns 2 to 4 and
    // rows 3 to 5. With wholeRows the columns come from the whole grid instead, with wholeColumns
    // the rows.
    const QRect cells = QRect::span(m_selection->anchor, m_selection->end), all = grid().allCells();
    const QRect& across = m_selection->wholeRows ? all : cells;
    const QRect& down = m_selection->wholeColumns ? all : cells;
    return {across.x(), down.y(), across.width(), down.height()};
}

void GridWidget::goTo(QPoint cell, bool extendSelection)
{
    if (m_selection && extendSelection)
        m_selection->end = cell;
    else
        m_selection = {cell, cell};
    reveal(cell);
}

void GridWidget::reveal(QPoint cell)
{
    const QRect area = grid().areaOf(cell);
    // A scroll bar clamps its value to its range, so the range must first reach a cell beyond the
    // used part.
    updateScrollBars(area.bottomRight());
    // With whole rows selected, the cell's column is no reason to scroll sideways.
    if (!m_selection->wholeRows)
        scrollTo(*horizontalScrollBar(), area.left(), area.right() + 1, visibleArea().width());
    if (!m_selection->wholeColumns)
        scrollTo(*verticalScrollBar(), area.top(), area.bottom() + 1, visibleArea().height());
    viewport()->update();
}

QPoint GridWidget::cellUnder(QPoint position) const
{
    return grid().cellAt(position - headingSize() + visibleArea().topLeft());
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->pos(), headings = headingSize();
    // A press on a heading counts as one on the nearest cell in sight; the flags below record
    // which heading it was. The corner sets both and so selects everything.
    const QPoint cell = cellUnder({std::max(position.x(), headings.x()), std::max(position.y(), headings.y())});
    const QPoint anchor = m_selection && event->modifiers() & Qt::ShiftModifier ? m_selection->anchor : cell;
    m_selection = {anchor, cell, position.x() < headings.x(), position.y() < headings.y()};
    viewport()->update();
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selection && event->buttons() & Qt::LeftButton)
        goTo(cellUnder(event->pos()), true);
}

std::optional<QPoint> GridWidget::cellForKey(const QKeyEvent& event, QPoint from) const
{
    const Axis &columns = grid().columns, &rows = grid().rows;
    const bool far = event.modifiers() & Qt::ControlModifier;
    const QPoint first = grid().cellAt({}), last(m_extent.width() - 1, m_extent.height() - 1);
    const auto pageAway = [&](int direction) {
        return rows.indexAt(rows.start(from.y()) + direction * visibleArea().height());
    };
    switch (event.key()) {
    case Qt::Key_Left:
        return QPoint(columns.neighbour(from.x(), -1), from.y());
    case Qt::Key_Right:
        return QPoint(columns.neighbour(from.x(), 1), from.y());
    case Qt::Key_Up:
        return QPoint(from.x(), far ? first.y() : rows.neighbour(from.y(), -1));
    case Qt::Key_Down:
        return QPoint(from.x(), far ? last.y() : rows.neighbour(from.y(), 1));
    case Qt::Key_PageUp:
        return QPoint(from.x(), pageAway(-1));
    case Qt::Key_PageDown:
        // A row taller than the view would hold the current cell for good, so the step is at least
        // to the next row.
        return QPoint(from.x(), std::max(pageAway(1), rows.neighbour(from.y(), 1)));
    case Qt::Key_Home:
        return QPoint(first.x(), far ? first.y() : from.y());
    case Qt::Key_End:
        return QPoint(last.x(), far ? last.y() : from.y());
    }
    return std::nullopt;
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    const QRect visible = visibleArea();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        m_selection = Selection{.wholeRows = true, .wholeColumns = true};
        return viewport()->update();
    }
    // Without a selection, the keys start from the first cell in sight.
    const Selection from =
        m_selection.value_or(Selection{grid().cellAt(visible.topLeft()), grid().cellAt(visible.topLeft())});
    const auto target = cellForKey(*event, extend ? from.end : from.anchor);
    if (!target)
        return event->ignore();

    // Set only once the key is known to move something, so that other keys leave the selection
    // alone. goTo() needs it in order to extend.
    m_selection = from;
    if (event->key() == Qt::Key_PageDown) {
        // The range grows before the page step, which would otherwise stop at its end. The bar
        // moves by the height that pageAway() uses, so the current cell roughly keeps its place in
        // the view.
        updateScrollBars(grid().areaOf(*target).bottomRight());
        verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    } else if (event->key() == Qt::Key_PageUp) {
        verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepSub);
    }
    goTo(*target, extend);
}

} // namespace glancer::display::sheet
