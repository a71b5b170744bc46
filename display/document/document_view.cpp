/*
 * Shows a document in a scrolling area, wrapped to the window or on its pages. A change of mode,
 * options or wrapping width goes through layOut, which builds a new Layout; a change of zoom only
 * goes through fitToWindow, which works out m_scale and the scroll bars. Painting, hit testing and
 * scrolling convert between window pixels and the layout's twips with m_scale. The constructor
 * must lay out before anything else uses m_layout. Printing builds a layout of its own.
 */
#include "display/document/document_view.h"

#include "codec/errors.h"
#include "display/document/read_document.h"
#include "include/qbres.h"

#include <QScrollBar>
#include <cmath>

namespace glancer::display {

using document::Layout;

namespace {

constexpr double twipsPerInch = pointsPerInch * twipsPerPoint;
constexpr int leastZoom = 10;
constexpr int mostZoom = 400;

int zoomOf(const ViewerOptions& options)
{
    // Raised to at least 10, a custom percentage stays positive, which is how pixelsPerTwip
    // recognizes a percentage.
    if (options.wpZoomMode == WpZoomMode::Custom)
        return std::max<int>(options.wpZoomPercent, leastZoom);
    return options.wpZoomMode == WpZoomMode::PageWidth ? vapi::ZoomPageWidth : vapi::ZoomActual;
}

void setExtent(QScrollBar& bar, double content, int window, int step)
{
    // The largest value puts the content's end at the window's end: 3000 pixels in a window of 800
    // scroll from 0 to 2200. Clamping comes before the conversion, because a double beyond the
    // range of int has no defined result.
    bar.setRange(0, int(std::clamp<double>(std::round(content) - window, 0, INT_MAX)));
    bar.setPageStep(window);
    bar.setSingleStep(step);
}

} // namespace

DocumentView::DocumentView(ViewHost& host, const Source& source)
    : m_host(host)
    , m_materials(document::readDocument(source.path), source.path.filename())
{
    // The remembered options are still empty, so they differ from whatever the options say; mode
    // and zoom are taken over, and the first layout is built.
    applyOptions();
}

int DocumentView::loadMore()
{
    // Damage is reported only here, when the view already exists with what could be read. The
    // constructor has read the whole file, so there is nothing more to load.
    require(!m_materials.document.damaged, "the document is damaged");
    return 100;
}

void DocumentView::applyOptions()
{
    const ViewerOptions& options = m_host.options();
    // If the reader has zoomed to 150 and the option still says page width, old and new option are
    // equal and 150 stays.
    if (std::exchange(m_optedZoom, zoomOf(options)) != zoomOf(options))
        m_zoom = zoomOf(options);
    if (std::exchange(m_optedMode, options.wpViewMode) != options.wpViewMode)
        m_mode = options.wpViewMode;
    // Needed even when mode and zoom stay, since options such as showing pictures or scaling
    // tables change the layout itself.
    layOut();
}

int DocumentView::contextMenu() const
{
    return qbres::WordProcessorMenu;
}

void DocumentView::setTextMode(TextMode mode)
{
    m_mode = mode;
    layOut();
}

void DocumentView::setZoom(int zoom)
{
    m_zoom = zoom;
    fitToWindow();
}

void DocumentView::resizeEvent(QResizeEvent*)
{
    // Wrapped lines depend on the width alone, so a change of height needs no new layout.
    if (!onPages() && viewport()->width() != m_laidOutWidth)
        layOut();
    else
        fitToWindow();
}

/// The line at the top of the window stays there.
void DocumentView::layOut()
{
    const bool scrolled = verticalScrollBar()->value() > 0;
    // Must be asked of the old layout at the old scale, before both are replaced. On the first
    // call there is no layout yet, but the bar is at 0 and offsetAt is not called.
    const size_t top = scrolled ? offsetAt({0, 1}) : 0;
    const qsizetype length = m_layout ? m_layout->text().size() : 0;

    m_laidOutWidth = viewport()->width();
    // Pixels become twips through the screen's resolution: 960 pixels at 96 per inch are 10
    // inches, or 14400 twips.
    m_layout = onPages()
                   ? Layout::onPages(m_materials, m_host.options())
                   : Layout::wrapped(m_materials, m_host.options(), m_laidOutWidth * twipsPerInch / logicalDpiY());
    // Page numbers in the text move what follows them.
    if (m_layout->text().size() != length)
        select(0, 0);
    // Gives the scale and the scroll range that the next line depends on.
    fitToWindow();
    verticalScrollBar()->setValue(scrolled ? int(std::lround(m_layout->placeOf(top).top() * m_scale)) : 0);
}

void DocumentView::fitToWindow()
{
    // Taken in twips while m_scale is still the old one, so that the same place is at the top
    // after the scale changes.
    const double top = verticalScrollBar()->value() / m_scale;
    m_scale = pixelsPerTwip();
    const QSizeF content = m_layout->size() * m_scale;
    setExtent(*horizontalScrollBar(), content.width(), viewport()->width(), fontMetrics().height());
    setExtent(*verticalScrollBar(), content.height(), viewport()->height(), fontMetrics().height());
    verticalScrollBar()->setValue(int(std::min<double>(std::round(top * m_scale), INT_MAX)));
    // The bars call this only when their value changes, but a new scale needs a repaint and a new
    // page number even at the same value.
    scrollContentsBy(0, 0);
}

double DocumentView::pixelsPerTwip() const
{
    const double actual = logicalDpiY() / twipsPerInch;
    if (!onPages())
        return actual;
    // The stored zoom may lie outside the limits; 1000 is shown as 400.
    if (m_zoom > 0)
        return actual * std::clamp(m_zoom, leastZoom, mostZoom) / 100;
    // At least one pixel is assumed, because a scale of 0 would later be divided by.
    const double across = std::max(viewport()->width(), 1) / m_layout->size().width();
    // The first page, with a border above and below, stands for all pages when fitting a whole
    // one.
    const double pageHeight = m_layout->pages().front().rect.height() + 2 * Layout::border;
    return m_zoom == vapi::ZoomPageWidth ? across : std::min(across, std::max(viewport()->height(), 1) / pageHeight);
}

void DocumentView::scrollContentsBy(int, int)
{
    showPageNumber();
    viewport()->update();
}

/// The page that counts slides from the window's top to its bottom, so that the first and the last get their turn.
void DocumentView::showPageNumber()
{
    const QScrollBar& bar = *verticalScrollBar();
    // Halfway down the document this is 0.5, and the page at the middle of the window counts. When
    // nothing scrolls, it is the page at the top.
    const double part = bar.maximum() > 0 ? double(bar.value()) / bar.maximum() : 0;
    const QRectF visible = visibleRect();
    m_host.showPage(int(m_layout->pageAt(visible.top() + part * visible.height())) + 1, int(m_layout->pages().size()));
}

QRectF DocumentView::visibleRect() const
{
    // Pages narrower than the window are centered by letting the visible area start left of the
    // layout: 800 pixels of pages in a window of 1000 give a left edge of -100 pixels.
    const double spare = onPages() ? std::max(viewport()->width() - m_layout->size().width() * m_scale, 0.0) : 0;
    return {QPointF(horizontalScrollBar()->value() - std::floor(spare / 2), verticalScrollBar()->value()) / m_scale,
            QSizeF(viewport()->size()) / m_scale};
}

size_t DocumentView::offsetAt(QPointF pixel) const
{
    return m_layout->offsetAt(visibleRect().topLeft() + pixel / m_scale);
}

void DocumentView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), onPages() ? deskColor : Qt::white);
    // From here on all is painted in twips; the background above was filled in pixels.
    painter.scale(m_scale, m_scale);

    const auto [from, to] = selection();
    const document::Selection selected{qsizetype(from), qsizetype(to), selectionColor()};
    const QRectF visible = visibleRect();
    for (size_t page = m_layout->pageAt(visible.top()); page <= m_layout->pageAt(visible.bottom()); ++page) {
        const QRectF rect = m_layout->pages()[page].rect;
        painter.save();
        // Puts the origin at the page's corner, from which paintPage counts; the visible rectangle
        // is moved to match.
        painter.translate(rect.topLeft() - visible.topLeft());
        if (onPages())
            painter.fillRect(QRectF({}, rect.size()), Qt::white);
        m_layout->paintPage(painter, page, visible.translated(-rect.topLeft()), selected);
        painter.restore();
    }
}

QString DocumentView::selectedText() const
{
    const auto [from, to] = selection();
    // U+FFFC is Unicode's placeholder for an embedded object. It goes only after the cut, because
    // the offsets count it.
    return m_layout->text().mid(from, to - from).remove(QChar::ObjectReplacementCharacter);
}

bool DocumentView::findNext(const Search& search)
{
    const auto [from, to] = selection();
    // Starting outside the selection, behind it or before it, keeps the match that is already
    // selected from being found again.
    const qsizetype found = search.indexIn(m_layout->text(), search.down ? qsizetype(to) : qsizetype(from) - 1);
    if (found >= 0) {
        select(found, found + search.text.size());
        scrollToShow(found);
    }
    return found >= 0;
}

void DocumentView::scrollToShow(qsizetype offset)
{
    const QRectF place = m_layout->placeOf(offset);
    if (visibleRect().contains(place))
        return;
    // Brings the place to about the middle of the window; the bars limit the value near the
    // document's ends.
    horizontalScrollBar()->setValue(int(place.left() * m_scale) - viewport()->width() / 2);
    verticalScrollBar()->setValue(int(place.top() * m_scale) - viewport()->height() / 2);
}

QPageLayout::Orientation DocumentView::preferredOrientation() const
{
    // The first page setup in the body decides, even if later pages are turned; a square page
    // counts as portrait.
    for (const document::Block& block : m_materials.document.body) {
        if (const auto* page = std::get_if<document::PageChange>(&block.content))
            return page->setup.width > page->setup.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    return QPageLayout::Portrait;
}

/// The pages are the document's own, and shrink where the paper is smaller.
Printout DocumentView::paginate(const Paper& paper)
{
    // Shared with the returned function, which outlives this call. The layout points to
    // m_materials, so the view must outlive the printout.
    const auto layout = std::make_shared<Layout>(Layout::onPages(m_materials, m_host.options()));
    return {int(layout->pages().size()), [layout, sheet = paper.whole.size()](QPainter& painter, int page) {
                const QSizeF size = layout->pages()[page].rect.size();
                // The smallest factor wins, and the first one is the page's true size. A page of
                // 12240 by 15840 twips on a sheet of 595 by 842 points is held to 595 / 12240,
                // about 0.0486 instead of 0.05.
                const double scale =
                    std::min({1 / twipsPerPoint, sheet.width() / size.width(), sheet.height() / size.height()});
                painter.scale(scale, scale);
                layout->paintPage(painter, page, {{}, size});
            }};
}

} // namespace glancer::display
