#include "display/vector/vector_view.h"

#include "include/qbres.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>

namespace glancer::display {

namespace {
/// Of loading, and of painting a large drawing: short enough for the window to answer in between.
constexpr int sliceMs = 25;
} // namespace

VectorView::VectorView(ViewHost& host, const Source& source)
    : m_host(host)
    , m_file(source)
    , m_picture(std::to_string(int(source.detection.formatCode)), m_file.stream())
    , m_drawing(m_picture.context())
{
    applyOptions();
    m_showing.callOnTimeout(this, &VectorView::showMore);
}

int VectorView::loadMore()
{
    // What has arrived is shown while more is read, so the window is never behind by more than a slice.
    const auto showWhatArrived = [this] {
        // Started again, a timer would wait behind the load's for ever.
        if (!m_shown.isNull() && !m_showing.isActive())
            m_showing.start();
    };
    try {
        for (const QDeadlineTimer deadline(sliceMs); m_drawing.readObject(m_picture);) {
            if (Stream& file = m_file.stream(); deadline.hasExpired()) {
                showWhatArrived();
                return int(int64_t(99) * file.tell(&file) / file.byteCount());
            }
        }
    } catch (const std::exception&) {
        showWhatArrived();
        throw;
    }
    require(!m_drawing.isEmpty(), "the file holds nothing that can be drawn");
    showWhatArrived();
    update(); // a sheet that was cut down to its shapes is painted afresh
    return 100;
}

void VectorView::applyOptions()
{
    setKeepsAspect(m_host.options().vectorKeepAspect);
}

int VectorView::contextMenu() const
{
    return qbres::GraphicsMenu;
}

void VectorView::setKeepsAspect(bool keep)
{
    m_keepsAspect = keep;
    update();
}

QRect VectorView::sheetRect() const
{
    if (!m_keepsAspect)
        return rect();
    QRect sheet({}, m_drawing.size().scaled(size(), Qt::KeepAspectRatio).toSize().expandedTo({1, 1}));
    sheet.moveCenter(rect().center());
    return sheet;
}

QImage VectorView::rendered(QSize size, double pixelRatio) const
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_drawing.paint(painter, QRect({}, size));
    return image;
}

void VectorView::startShowing(QSize size)
{
    m_shown = QImage(size * devicePixelRatio(), QImage::Format_RGB32);
    m_shown.setDevicePixelRatio(devicePixelRatio());
    m_shown.fill(Qt::white);
    m_shownSheet = m_drawing.size();
    m_shownItems = 0;
    if (m_shown.isNull())
        m_host.showProblem(m_host.resources().string(qbres::OutOfMemory));
    showMore();
}

void VectorView::showMore()
{
    const size_t painted = m_shownItems;
    if (!m_shown.isNull()) {
        QPainter painter(&m_shown);
        m_shownItems = m_drawing.paint(painter, QRect({}, m_shown.deviceIndependentSize().toSize()), m_shownItems,
                                       QDeadlineTimer(sliceMs));
    }
    if (m_shownItems == m_drawing.itemCount())
        m_showing.stop();
    else if (!m_showing.isActive())
        m_showing.start();
    if (m_shownItems != painted)
        update();
}

void VectorView::paintEvent(QPaintEvent*)
{
    const QRect sheet = sheetRect();
    if (m_shown.size() != sheet.size() * devicePixelRatio() || m_shownSheet != m_drawing.size())
        startShowing(sheet.size());
    QPainter painter(this);
    painter.fillRect(rect(), deskColor);
    painter.drawImage(sheet.topLeft(), m_shown);
}

void VectorView::copy()
{
    // A picture of pixels is what every program can paste, so it is made large enough to be enlarged or printed there.
    constexpr QSize room(1600, 1600);
    const QSize size = m_drawing.size().scaled(room, Qt::KeepAspectRatio).toSize();
    const QImage image = rendered(size.expandedTo({1, 1}), 1);
    if (image.isNull())
        throw std::bad_alloc();
    QGuiApplication::clipboard()->setImage(image);
}

Placement VectorView::placement() const
{
    const ViewerOptions& options = m_host.options();
    return {options.vectorPrintMode, options.vectorPrintPercent, options.vectorHAlign, options.vectorVAlign};
}

QPageLayout::Orientation VectorView::preferredOrientation() const
{
    return placement().orientationFor(m_drawing.size());
}

Printout VectorView::paginate(const Paper& paper)
{
    return {1, [this, place = placement().on(paper, m_drawing.size())](QPainter& painter, int) {
                m_drawing.paint(painter, place);
            }};
}

} // namespace glancer::display
