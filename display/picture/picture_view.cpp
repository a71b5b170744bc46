/*
 * Shows raster pages as a column of equal slots, and also copies and prints them. The first page
 * grows in short slices through loadMore(); pageAt() decodes a later one whole when it is painted,
 * copied or printed. Changes of zoom, angle or window size go through arrange(), which sets the
 * slot size and scroll ranges from which painting and page tracking take their positions. The
 * decoder holds one page at a time, so painting asks for no other page while the first is loading.
 */
#include "display/picture/picture_view.h"

#include "display/memory.h"
#include "display/scrolling.h"
#include "include/qbres.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <cmath>

namespace glancer::display {

namespace {

constexpr int pageGap = 10;
constexpr int scrollStep = 24;
constexpr int loadingSliceMs = 25;
constexpr int pagesKeptNearby = 8;
/// Up to here a picture is reduced afresh for every size; a larger one only by powers of two.
constexpr int64_t mostPixelsReducedExactly = 16'000'000;

/// Files give resolutions of zero, and of one dot an inch when they only mean that their pixels are square.
QSizeF plausibleInches(QSize pixels, QSizeF inches)
{
    constexpr double screenDpi = 96, leastDpi = 10, mostDpi = 10'000, mostAspect = 8;
    const double xDpi = pixels.width() / inches.width();
    const double aspect = xDpi / (pixels.height() / inches.height());
    // Written as a negation so that a ratio that is not a number, as from sizes of zero, also
    // counts as implausible.
    if (!(aspect > 1 / mostAspect && aspect < mostAspect))
        return QSizeF(pixels) / screenDpi;
    // Scaling both sides keeps the proportions: 600 by 800 pixels at one dot an inch become 6.25
    // by 8.33 inches.
    return xDpi >= leastDpi && xDpi <= mostDpi ? inches : inches * xDpi / screenDpi;
}

QRectF fitted(QSizeF size, const QRectF& slot)
{
    // Just the proportions of the size count: 1 by 2 in a slot of 300 by 300 gives 150 by 300,
    // centred.
    QRectF place({}, size.scaled(slot.size(), Qt::KeepAspectRatio));
    place.moveCenter(slot.center());
    return place.toRect();
}

void setRange(QScrollBar& bar, int content, int visible)
{
    // Taken before the range changes, to keep the same spot in the middle. With 200 visible of
    // 1000 and the bar at 400, the middle is 0.5; content of 2000 then puts the bar at 900.
    const double middle = (bar.value() + bar.pageStep() / 2.0) / (bar.maximum() + bar.pageStep());
    const bool atStart = bar.value() == 0;
    bar.setRange(0, std::max(0, content - visible));
    // At least 1, so that the division above has no zero divisor next time.
    bar.setPageStep(std::max(visible, 1));
    bar.setSingleStep(scrollStep);
    if (!atStart)
        bar.setValue(qRound(middle * content - visible / 2.0));
}

} // namespace

PictureView::PictureView(ViewHost& host, const Source& source)
    : m_host(host)
    , m_file(PicturePages::open(source))
    , m_first(decodedSoFar(m_file->begin(0)))
{
    setFrameStyle(NoFrame);
    // Gives up this share of the image, which the decoder is about to write into.
    m_first.image = {};
    PictureView::applyOptions();
    m_host.showPage(1, m_file->count());
}

PictureView::Page PictureView::decodedSoFar(QSize pixels) const
{
    return {pixels, plausibleInches(pixels, m_file->inches()), m_file->image()};
}

int PictureView::loadMore()
{
    // The image is shared only once it is finished: writing a row into a shared one would copy it whole.
    const auto finish = [this] {
        m_loading = false;
        // A JPEG's resolution is known only once it is decoded, so the inches are read again and
        // the slots laid out anew.
        m_first = decodedSoFar(m_first.pixels);
        arrange();
    };
    try {
        const int percent = m_file->decode(QDeadlineTimer(loadingSliceMs));
        if (percent == 100)
            finish();
        viewport()->update();
        return percent;
    } catch (const std::exception&) {
        // The rows decoded before the damage stay on show, and the caller still gets the error.
        finish();
        throw;
    }
}

PictureView::Page& PictureView::pageAt(int index)
{
    if (index == 0)
        return m_first;
    // Around index 20 this keeps 12 to 28. A reference returned earlier dies here if its page lies
    // outside that span.
    std::erase_if(m_later, [=](const auto& kept) { return std::abs(kept.first - index) > pagesKeptNearby; });
    // The entry starts with the first page's size and no image. If decoding yields nothing it
    // stays so, is painted white, and is not tried again while it is kept.
    const auto [place, isNew] = m_later.try_emplace(index, Page{m_first.pixels, m_first.inches});
    if (isNew) {
        try {
            place->second.pixels = m_file->begin(index);
            m_file->decode(QDeadlineTimer::Forever);
        } catch (const std::exception&) {
            m_host.showProblem();
        }
        if (!m_file->image().isNull())
            place->second = decodedSoFar(place->second.pixels);
    }
    return place->second;
}

void PictureView::applyOptions()
{
    setZoom(options().rasterDisplayMode, options().rasterDisplayPercent);
}

int PictureView::contextMenu() const
{
    return qbres::PictureMenu;
}

/// One pixel of the screen for each of the picture's, or more along the axis on which those are longer.
QSizeF PictureView::actualSize(const Page& page) const
{
    // A picture of 1000 by 500 pixels on 5 by 5 inches becomes 1000 by 1000: its rows are
    // stretched, and no column is lost.
    return trueInches(page).scaled(page.pixels, Qt::KeepAspectRatioByExpanding);
}

Placement PictureView::placement() const
{
    return {options().rasterPrintMode, options().rasterPrintPercent, options().rasterHAlign, options().rasterVAlign};
}

void PictureView::setZoom(ScaleMode mode, int percent)
{
    setZoom(mode == ScaleMode::PageWidth   ? vapi::ZoomPageWidth
            : mode == ScaleMode::WholePage ? vapi::ZoomWholePage
            : mode == ScaleMode::Custom    ? percent
                                           : vapi::ZoomActual);
}

void PictureView::setZoom(int zoom)
{
    m_zoom = zoom;
    arrange();
}

void PictureView::setAngle(int angle)
{
    m_angle = angle;
    arrange();
}

QSize PictureView::slotSize() const
{
    const QSizeF actual = turned(actualSize(m_first));
    // Measured without the scroll bars, whose coming and going would otherwise change the size again.
    const QSizeF room =
        QSizeF(size() - QSize(verticalScrollBar()->sizeHint().width(), 0) - 2 * QSize(pageGap, pageGap));
    const double scale = m_zoom == vapi::ZoomPageWidth ? room.width() / actual.width()
                         : m_zoom == vapi::ZoomWholePage
                             ? std::min(room.width() / actual.width(), room.height() / actual.height())
                             : m_zoom / 100.0;
    // Keeps the height of the whole column within an int: with 100 pages a slot may be about 10.7
    // million pixels high.
    const double tallest = double(INT_MAX / 2) / pageCount();
    // In a window smaller than the gaps the scale is negative; the lower bound of 1 then keeps the
    // slot valid.
    return (actual * std::min(scale, tallest / actual.height())).toSize().expandedTo({1, 1});
}

int PictureView::slotPitch() const
{
    return m_slot.height() + pageGap;
}

void PictureView::arrange()
{
    m_slot = slotSize();
    setRange(*horizontalScrollBar(), m_slot.width() + 2 * pageGap, viewport()->width());
    // One gap follows each page and one precedes the first: three slots of 100 take 340 pixels.
    setRange(*verticalScrollBar(), pageCount() * slotPitch() + pageGap, viewport()->height());
    viewport()->update();
}

QRect PictureView::slotRect(int index) const
{
    const int left = std::max(pageGap, (viewport()->width() - m_slot.width()) / 2);
    // A column shorter than the window is centred: three slots of 100 span 320 pixels, so in a
    // height of 500 the first starts at 90.
    const int top = std::max(pageGap, (viewport()->height() - pageCount() * slotPitch() + pageGap) / 2);
    return {QPoint(left - horizontalScrollBar()->value(), top + index * slotPitch() - verticalScrollBar()->value()),
            m_slot};
}

void PictureView::goToPage(int index)
{
    verticalScrollBar()->setValue(index * slotPitch());
    // Set after the bar, whose movement makes scrollContentsBy() work out a page of its own. That
    // may be another one where the bar cannot go far enough.
    m_current = index;
    m_host.showPage(m_current + 1, pageCount());
}

void PictureView::scrollContentsBy(int, int)
{
    const QScrollBar& bar = *verticalScrollBar();
    // The page at the middle of the window counts, or at half a pitch where the window is taller.
    // With a pitch of 110 the second page takes over at a bar value of 55.
    const int reading = (bar.value() + std::min(viewport()->height(), slotPitch()) / 2) / slotPitch();
    // In a tall window the last page may never reach that point, so the end of the bar selects it.
    const bool atEnd = bar.value() > 0 && bar.value() == bar.maximum();
    m_current = atEnd ? pageCount() - 1 : std::min(reading, pageCount() - 1);
    m_host.showPage(m_current + 1, pageCount());
    viewport()->update();
}

void PictureView::keyPressEvent(QKeyEvent* event)
{
    if (!scrollToEndForKey(*this, *event))
        QAbstractScrollArea::keyPressEvent(event);
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), deskColor);
    if (m_loading) {
        // This share of the image ends with the paint, before the decoder writes its next rows.
        Page partial = decodedSoFar(m_first.pixels);
        return paintPage(painter, partial, slotRect(0));
    }
    for (int index = verticalScrollBar()->value() / slotPitch();
         index < pageCount() && slotRect(index).top() < viewport()->height(); ++index) {
        Page& page = pageAt(index);
        paintPage(painter, page, fitted(turned(trueInches(page)), slotRect(index)));
    }
}

const QImage& PictureView::imageForSize(Page& page, QSizeF size) const
{
    QSize wanted = (size * devicePixelRatio()).toSize().boundedTo(page.pixels).expandedTo({1, 1});
    // At 8000 pixels wide and 3000 wanted, the ratio of 2.67 is rounded down to 2. The copy is
    // 4000 wide, serves nearby zooms too, and the painter does the rest.
    if (int64_t(page.pixels.width()) * page.pixels.height() > mostPixelsReducedExactly)
        wanted = page.pixels / std::exp2(std::floor(std::log2(double(page.pixels.width()) / wanted.width())));
    // While loading, a reduced copy would be out of date after the next slice.
    if (wanted == page.pixels || m_loading)
        return page.image;
    if (page.reduced.size() != wanted) {
        // Qt reduces a picture of one bit a pixel by leaving pixels out, which wipes out a fax's thin strokes.
        const QImage& source = page.image.depth() == 1 ? page.image.convertToFormat(QImage::Format_RGB32) : page.image;
        page.reduced = source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Reducing goes through a full copy of the picture, for which memory may be short.
    return page.reduced.isNull() ? page.image : page.reduced;
}

void PictureView::paintPage(QPainter& painter, Page& page, const QRectF& place) const
{
    if (page.image.isNull())
        return painter.fillRect(place, Qt::white);
    // The place is already turned, while the image is not; swapping the sides back gives the size
    // to scale to.
    const QSizeF upright = turned(place.size());
    const QImage& image = imageForSize(page, upright);

    QTransform toScreen = QTransform::fromTranslate(place.center().x(), place.center().y());
    // Points pass through these steps from last to first: the image is centred on the origin,
    // scaled, rotated, then moved to the middle of its place.
    toScreen.rotate(m_angle).scale(upright.width() / image.width(), upright.height() / image.height());
    toScreen.translate(-image.width() / 2.0, -image.height() / 2.0);
    // Only the part in sight is drawn, with a margin of two pixels for rounding and smoothing at
    // its edges.
    const QRect visible = toScreen.inverted().mapRect(viewport()->rect()).adjusted(-2, -2, 2, 2) & image.rect();

    painter.save();
    painter.setTransform(toScreen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !m_loading);
    painter.drawImage(visible, image, visible);
    painter.resetTransform();
    if (showsNegative()) {
        // The difference from white turns each channel c into 255 - c. The transform is reset
        // first because the place is in window coordinates.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(place, Qt::white);
    }
    painter.restore();
}

/// The page as it is shown, at its own resolution.
QImage PictureView::exported(const Page& page) const
{
    QImage image = made(page.image, page.image.transformed(QTransform().rotate(m_angle)));
    if (showsNegative()) {
        QList<QRgb> colors = image.colorTable();
        // With a palette the table is inverted, since inverted indices would pick unrelated
        // colours. The alpha stays: ff102030 becomes ffefdfcf.
        for (QRgb& color : colors)
            color ^= RGB_MASK;
        colors.isEmpty() ? image.invertPixels() : image.setColorTable(colors);
    }
    return made(page.image, image); // inverting copies a picture that is shared
}

void PictureView::copy()
{
    const Page& page = pageAt(m_current);
    // The base's size is named outright because a fax's own follows the screen's resolution and
    // could lose pixels. The fax's chosen aspect still counts, through trueInches().
    const QSize squarePixels = turned(PictureView::actualSize(page)).toSize();
    QGuiApplication::clipboard()->setImage(made(page.image, exported(page).scaled(squarePixels)));
}

QPageLayout::Orientation PictureView::preferredOrientation() const
{
    return placement().orientationFor(turned(trueInches(m_first)) * pointsPerInch);
}

Printout PictureView::paginate(const Paper& paper)
{
    // Pages are fetched as they are painted, through this view, which must therefore outlive the
    // printout.
    return {pageCount(), [this, paper](QPainter& painter, int index) {
                const Page& page = pageAt(index);
                painter.setRenderHint(QPainter::LosslessImageRendering);
                painter.drawImage(placement().on(paper, turned(trueInches(page)) * pointsPerInch), exported(page));
            }};
}

} // namespace glancer::display
