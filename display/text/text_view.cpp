/*
 * Shows a text file in a scrolling window, as one long column or as pages, and prints it.
 * loadMore() appends raw bytes to m_text slice by slice, and layOutTo() turns them into rows; once
 * reading is done, a timer lays out the rest. The document is measured in twips, while the
 * vertical scroll bar counts rows and the horizontal one pixels, and visibleRect() converts
 * between them. Selections and matches are byte offsets into m_text, so they do not depend on the
 * layout. m_top remembers the offset at the top of the window, so that the place survives a new
 * layout.
 */
#include "display/text/text_view.h"

#include "codec/errors.h"
#include "include/qbres.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <cmath>

namespace glancer::display {

namespace {

// Limits the work of one loadMore() call and of one timer step, so that events are handled in
// between.
constexpr size_t bytesPerSlice = 2 << 20;
// Laid out at once beyond a wanted offset, to have rows for the window without waiting for the
// timer.
constexpr size_t bytesPerScreen = 64 << 10;
constexpr double twipsPerInch = pointsPerInch * twipsPerPoint;
/// Around the text in a window, and around a page.
constexpr double border = twipsPerInch / 10;

} // namespace

TextView::TextView(ViewHost& host, const Source& source)
    : m_host(host)
    , m_file(source)
    , m_size(narrow<int32_t>(m_file.stream().byteCount()))
    , m_style(host.options())
{
    m_text.reserve(m_size);
    m_layingOut.callOnTimeout([this] { layOutTo(m_layout.extent() + bytesPerSlice); });
    restartLayout();
}

int TextView::loadMore()
{
    Bytes slice(std::min(bytesPerSlice, m_size - m_text.size()));
    const size_t count = readFrom(m_file.stream(), slice);
    m_text += asText(slice).substr(0, count);
    // After a short read the size becomes what did arrive, so that the layout does not wait for
    // bytes that will not come.
    if (count < slice.size())
        m_size = m_text.size();
    layOutTo(m_layout.extent() + bytesPerSlice);
    // Checked after the layout, so that the part that was read has its rows even when the read
    // failed.
    require(count == slice.size(), "the file cannot be read");
    // The percentage rounds down: 20,971,520 of 20,971,527 bytes give 99.
    return isRead() ? 100 : int(100 * m_text.size() / m_size);
}

void TextView::applyOptions()
{
    // m_text holds undecoded bytes, so a new character set or filter needs no second read, just
    // new widths and rows.
    m_style = TextStyle(m_host.options());
    restartLayout();
}

int TextView::contextMenu() const
{
    return qbres::WordProcessorMenu;
}

void TextView::setTextMode(TextMode mode)
{
    m_mode = mode;
    restartLayout();
}

void TextView::resizeEvent(QResizeEvent* event)
{
    // In a column the rows depend on the window's width, on pages they do not. layOutTo(0) adds no
    // rows but fits the scroll bars to the new size.
    if (!onPages() && event->size().width() != event->oldSize().width())
        restartLayout();
    else
        layOutTo(0);
}

void TextView::restartLayout()
{
    // Setting ranges and values below scrolls the view, which overwrites m_top with the start of
    // some row. The saved offset is put back at the end, so that repeated resizing does not drift
    // away from the place.
    const size_t top = m_top;
    m_layout = onPages() ? m_style.layoutForPages(pageSize()) : m_style.layoutFor(visibleRect().width() - 2 * border);
    // Must come before the scroll bar is set, because rowAt() can return only rows that exist and
    // the range covers no others.
    layOutTo(top + bytesPerScreen);
    verticalScrollBar()->setValue(top ? int(rowOrigin(m_layout.rowAt(top)).y() / m_style.rowHeight()) : 0);
    m_top = top;
}

/// Whatever lies beyond the offset follows in idle moments.
void TextView::layOutTo(size_t offset)
{
    m_layout.extend(m_text, isRead(), offset);
    // While the file is still being read, loadMore() does the layout, so the timer runs only
    // afterwards and stops when all rows are there.
    if (isRead() && m_layout.extent() < m_size)
        m_layingOut.start();
    else
        m_layingOut.stop();

    // The extra line makes room for the border. The count is kept in 64 bits and clamped below, as
    // the scroll bar takes an int.
    const auto lines = int64_t(onPages() ? m_layout.pageCount() * linesPerPage() : m_layout.rowCount()) + 1;
    const int visibleLines = std::max(1, int(visibleRect().height() / m_style.rowHeight()));
    verticalScrollBar()->setRange(0, int(std::clamp<int64_t>(lines - visibleLines, 0, INT_MAX)));
    verticalScrollBar()->setPageStep(visibleLines);

    // A column is broken to fit the window and needs no horizontal scrolling.
    const int width = onPages() ? int((pageSize().width() + 2 * border) * pixelsPerTwip()) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().height());
    // Updates the page count and repaints even if the scroll bars did not move; a dy of 0 leaves
    // m_top alone.
    scrollContentsBy(0, 0);
}

void TextView::scrollContentsBy(int, int dy)
{
    const QRectF visible = visibleRect();
    // At scroll value v the top is v row heights down. The border cancels the one that rowAt()
    // subtracts, and one twip more keeps rounding from giving row v - 1.
    if (dy != 0)
        m_top = m_layout.rowStart(rowAt(visible.top() + border + 1));
    // The page in the middle of the window counts as the current one.
    if (onPages())
        m_host.showPage(int(m_layout.pageOf(rowAt(visible.center().y()))) + 1, int(m_layout.pageCount()));
    else
        m_host.showPage(1, 1);
    viewport()->update();
}

double TextView::pixelsPerTwip() const
{
    return logicalDpiY() / twipsPerInch;
}

QSizeF TextView::pageSize() const
{
    const QSizeF portrait = defaultPaperSize() * twipsPerPoint;
    return preferredOrientation() == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

int TextView::linesPerPage() const
{
    // Rounded up to whole rows, so that pages begin at scroll bar steps. A page of 16,840 twips
    // with its border of 144 and rows of 240 takes 71 lines.
    return int(std::ceil((pageSize().height() + border) / m_style.rowHeight()));
}

QRectF TextView::pageRect(size_t page) const
{
    // Centred in a wide window, but no closer to the edge than the border.
    const double left = std::max(border, (visibleRect().width() - pageSize().width()) / 2);
    return {QPointF(left, border + double(page) * linesPerPage() * m_style.rowHeight()), pageSize()};
}

QPointF TextView::rowOrigin(size_t row) const
{
    if (!onPages())
        return {border, border + double(row) * m_style.rowHeight()};
    const size_t page = m_layout.pageOf(row);
    const QPointF down(0, double(row - m_layout.firstRowOf(page)) * m_style.rowHeight());
    return pageRect(page).topLeft() + m_style.textArea(pageSize()).topLeft() + down;
}

/// The nearest row; 0 in an empty text.
size_t TextView::rowAt(double y) const
{
    // Clamps before converting, as a negative double has no valid size_t. With 5 entries, -3 gives
    // 0 and 7.2 gives 4.
    const auto index = [](double value, size_t count) {
        return size_t(std::clamp(value, 0.0, std::max(double(count) - 1, 0.0)));
    };
    if (!onPages())
        return index((y - border) / m_style.rowHeight(), m_layout.rowCount());
    const size_t page = index(y / m_style.rowHeight() / linesPerPage(), m_layout.pageCount());
    const size_t first = m_layout.firstRowOf(page);
    // Clamped to the rows of this page, so a point in its bottom margin gives its last row and not
    // one of the next page.
    return first + index((y - rowOrigin(first).y()) / m_style.rowHeight(), m_layout.firstRowOf(page + 1) - first);
}

QRectF TextView::visibleRect() const
{
    return {
        QPointF(horizontalScrollBar()->value() / pixelsPerTwip(), verticalScrollBar()->value() * m_style.rowHeight()),
        QSizeF(viewport()->size()) / pixelsPerTwip()};
}

size_t TextView::offsetAt(QPointF pixel) const
{
    // Without rows there is no rowStart(1) for rowText() to read.
    if (m_layout.rowCount() == 0)
        return 0;
    const QPointF point = visibleRect().topLeft() + pixel / pixelsPerTwip();
    const size_t row = rowAt(point.y());
    const QPointF inRow = point - rowOrigin(row);
    // Below the last row of a page or of the text, the offset is where that row ends.
    if (inRow.y() > m_style.rowHeight())
        return m_layout.rowStart(row + 1);
    return m_layout.rowStart(row) + m_layout.countBefore(m_layout.rowText(m_text, row), float(inRow.x()));
}

void TextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), onPages() ? deskColor : Qt::white);
    painter.scale(pixelsPerTwip(), pixelsPerTwip());

    // Far down a long text, the document's coordinates are too large for a painter.
    const QRectF visible = visibleRect();
    const size_t first = rowAt(visible.top());
    const size_t last = rowAt(visible.bottom());
    for (size_t page = m_layout.pageOf(first); onPages() && page <= m_layout.pageOf(last); ++page)
        painter.fillRect(pageRect(page).translated(-visible.topLeft()), Qt::white);
    // rowAt() returns 0 for an empty text too, so the row count has to be checked.
    for (size_t row = first; row <= last && row < m_layout.rowCount(); ++row)
        paintRow(painter, row);
}

void TextView::paintRow(QPainter& painter, size_t row) const
{
    const QPointF origin = rowOrigin(row) - visibleRect().topLeft();
    const std::string_view text = m_layout.rowText(m_text, row);
    const size_t start = m_layout.rowStart(row);
    // Offsets before the row give 0 and those past it the row's full width. For a row of 5
    // characters starting at 10, a selection from 12 to 30 covers characters 2 to 5, and one from
    // 0 to 5 has no width.
    const auto xOf = [&](size_t offset) { return m_layout.widthOf(text.substr(0, std::max(offset, start) - start)); };

    const auto [from, to] = selection();
    // Painted before the text, which it would otherwise cover.
    painter.fillRect(QRectF(xOf(from), 0, xOf(to) - xOf(from), m_style.rowHeight()).translated(origin),
                     selectionColor());
    painter.setPen(Qt::black);
    m_style.paintRow(painter, m_layout, text, origin);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    // The scroll range covers just the rows laid out so far, so the rest has to be laid out before
    // the base class jumps to the end.
    if (event->key() == Qt::Key_End)
        layOutTo(m_size);
    SelectableArea::keyPressEvent(event);
}

bool TextView::isWordAt(size_t offset) const
{
    // A byte that the options leave out decodes to nothing and is not part of a word. The offset
    // must lie inside the text.
    const QString character = m_style.decode({&m_text[offset], 1});
    return !character.isEmpty() && character[0].isLetterOrNumber();
}

QString TextView::selectedText() const
{
    const auto [from, to] = selection();
    return m_style.decode(std::string_view(m_text).substr(from, to - from));
}

bool TextView::findNext(const Search& search)
{
    const auto [from, to] = selection();
    // From offset 0, from - 1 would wrap round to a huge offset.
    if (!search.down && from == 0)
        return false;
    const auto found = m_style.find(m_text, search, search.down ? to : from - 1);
    if (found) {
        // A character is one byte, so the length of the search text is also the length of the
        // match. A failed search leaves the selection as it was.
        select(*found, *found + search.text.size());
        scrollToShow(*found);
    }
    return found.has_value();
}

void TextView::scrollToShow(size_t offset)
{
    // The search covers all bytes read, which may be ahead of the layout, so the rows around the
    // match are made first.
    layOutTo(offset + bytesPerScreen);
    const size_t row = m_layout.rowAt(offset);
    const float x = m_layout.widthOf(m_layout.rowText(m_text, row).substr(0, offset - m_layout.rowStart(row)));
    const QRectF place(rowOrigin(row) + QPointF(x, 0), QSizeF(border, m_style.rowHeight()));
    if (visibleRect().contains(place))
        return;
    // Half a window is subtracted to bring the match near the middle.
    verticalScrollBar()->setValue(int(place.top() / m_style.rowHeight()) - verticalScrollBar()->pageStep() / 2);
    horizontalScrollBar()->setValue(int(place.left() * pixelsPerTwip()) - viewport()->width() / 2);
}

QPageLayout::Orientation TextView::preferredOrientation() const
{
    return m_host.options().textOrientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait;
}

Printout TextView::paginate(const Paper& paper)
{
    const QSizeF size = paper.whole.size() * twipsPerPoint;
    TextLayout layout = m_style.layoutForPages(size);
    // Printing has its own complete layout for the given paper and does not wait for the one on
    // screen. An empty text still gives one page.
    layout.extend(m_text, true);
    // The layout is copied into the function, but text and style are reached through this, so the
    // view must outlive the printout and keep both unchanged until it is done. Pages count from 0
    // here.
    return {int(layout.pageCount()), [this, layout, area = m_style.textArea(size)](QPainter& painter, int page) {
                // The painter works in points and the layout in twips.
                painter.scale(1 / twipsPerPoint, 1 / twipsPerPoint);
                QPointF origin = area.topLeft();
                for (size_t row = layout.firstRowOf(page); row < layout.firstRowOf(page + 1); ++row) {
                    m_style.paintRow(painter, layout, layout.rowText(m_text, row), origin);
                    origin.ry() += m_style.rowHeight();
                }
            }};
}

} // namespace glancer::display
