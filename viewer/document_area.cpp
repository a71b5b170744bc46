/*
 * Keeps the document windows, places them, and tracks which one is active. Changes of the active
 * window, whether signalled by Qt or made here, end in noteActive(), which calls the owner's
 * callback once per real change. The close box only passes on a request; a window goes when
 * remove() is called.
 */
#include "viewer/document_area.h"

#include <QCloseEvent>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace glancer::viewer {

namespace {

QRect placeOf(int index, int count, QSize room, int cascadeStep, WindowArrangement arrangement)
{
    // Computing both edges of a tile from the total leaves no gaps: three tiles in 100 pixels
    // start at 0, 33 and 66, and the last one ends at 100. QRect includes its bottom right point,
    // hence the - 1 below.
    const auto edge = [&](int length, int tile) { return length * tile / count; };
    const int width = room.width(), height = room.height();
    switch (arrangement) {
    case WindowArrangement::TileHorizontally:
        return {QPoint(0, edge(height, index)), QPoint(width - 1, edge(height, index + 1) - 1)};
    case WindowArrangement::TileVertically:
        return {QPoint(edge(width, index), 0), QPoint(edge(width, index + 1) - 1, height - 1)};
    default:
        // The step shrinks when there are many windows, so that they keep at least half the room.
        // Ten windows in 400 x 300 with a step of 20 get 15 instead: each is 265 x 165, and the
        // last starts at 135, 135 and just fits.
        const int step = std::min(cascadeStep, std::min(width, height) / (2 * count));
        const int margin = step * std::max(count - 1, 2);
        return {index * step, index * step, width - margin, height - margin};
    }
}

} // namespace

QString asTitle(QString text)
{
    return text.replace("[*]", "[*][*]");
}

CGLMcw::CGLMcw(CGLDoc document, ViewContext& context, const std::function<void()>& onChange)
    : m_document(std::move(document))
    , m_view(new CGLView(m_document, context, [this, onChange] {
        setWindowTitle(asTitle(m_view->caption()));
        onChange();
    }))
{
    setWidget(m_view);
    setWindowTitle(asTitle(m_document.title));
    setWindowIcon(m_document.docTemplate->icon);
    // The keys are the main frame's; a second claim would silence both.
    for (QAction* action : systemMenu()->actions())
        action->setShortcuts(QList<QKeySequence>());
}

CGLMcw::~CGLMcw()
{
    delete m_view; // the engine must be done with the file before a temporary one is deleted
}

void CGLMcw::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // The request runs from the event loop, since closing may destroy this window while it still
    // handles the event. The timer holds a copy of the callback and is tied to the parent, so it
    // doesn't depend on this object.
    QTimer::singleShot(0, parentWidget(), onCloseRequest);
}

DocumentArea::DocumentArea(std::function<void()> onActivation)
    : m_onActivation(std::move(onActivation))
{
    setBackground(palette().mid());
    connect(this, &QMdiArea::subWindowActivated, this, [this](const QMdiSubWindow* window) {
        if (window)
            noteActive(window);
    });
}

DocumentArea::~DocumentArea()
{
    // The base class still takes down its windows after the members here are gone, so no
    // activation signal may get out.
    blockSignals(true);
}

void DocumentArea::noteActive(const QMdiSubWindow* window)
{
    const auto found = std::ranges::find(m_frames, window, &SharedFrame::get);
    const SharedFrame frame = found == m_frames.end() ? nullptr : *found;
    // The new frame is stored before the callback runs, so the callback already sees it in
    // active(). A repeated report of the same frame stays silent.
    if (std::exchange(m_active, frame) != frame)
        m_onActivation();
}

void DocumentArea::add(const SharedFrame& frame)
{
    // The frame is listed before Qt learns of it, because noteActive() takes an unlisted window
    // for none.
    m_frames.push_back(frame);
    addSubWindow(frame.get());
    frame->setGeometry(placeOf(0, 1, viewport()->size(), fontMetrics().height(), WindowArrangement::Cascade));
    frame->show();
    activate(frame);
}

bool DocumentArea::remove(const SharedFrame& frame)
{
    if (!std::erase(m_frames, frame))
        return false;
    const bool filledTheArea = frame->isMaximized();
    // The state and the history are read before the removal changes them. The history ends with
    // the window activated last.
    QList<QMdiSubWindow*> history = subWindowList(ActivationHistoryOrder);
    history.removeOne(frame.get());
    {
        const QSignalBlocker ownChoice(this); // Qt would go on to the next window, not back to the previous one
        removeSubWindow(frame.get());
    }

    QMdiSubWindow* successor = history.empty() ? nullptr : history.last();
    // The signal was blocked during the removal, so the change is reported by hand, also when no
    // window is left.
    noteActive(successor);
    if (successor) {
        setActiveSubWindow(successor);
        if (filledTheArea)
            successor->showMaximized();
        successor->widget()->setFocus();
    }
    return true;
}

void DocumentArea::activate(const SharedFrame& frame)
{
    if (frame->isMinimized())
        frame->showNormal();
    setActiveSubWindow(frame.get());
    noteActive(frame.get());
    frame->view().setFocus();
}

void DocumentArea::arrange(WindowArrangement arrangement)
{
    using enum WindowArrangement;
    const SharedFrame front = m_active;
    if (front && arrangement == FullWindow)
        front->showMaximized();
    // The setting may hold a value that is no arrangement of several windows; then the windows
    // stay where they are.
    if (!front || arrangement < Cascade || arrangement > TileVertically)
        return;

    // In stacking order the front window comes last and so gets the foremost place of the cascade.
    // Tiles follow the order of opening.
    QList<QMdiSubWindow*> windows = subWindowList(arrangement == Cascade ? StackingOrder : CreationOrder);
    windows.removeIf([](const QMdiSubWindow* window) { return window->isMinimized(); });
    QSize room = viewport()->size();
    const int titleBarHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, front.get());
    if (windows.size() < std::ssize(m_frames))
        room.rheight() -= 2 * titleBarHeight; // for the icons
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(placeOf(i, int(windows.size()), room, titleBarHeight, arrangement));
    }
    // showNormal() may have activated other windows on the way.
    setActiveSubWindow(front.get());
}

void DocumentArea::arrangeIcons()
{
    QPoint corner(0, viewport()->height());
    for (const SharedFrame& frame : m_frames) {
        if (!frame->isMinimized())
            continue;
        // The corner is the bottom left of the next icon. With 400 pixels and icons of 150, the
        // third would end at 450 and starts a new row above. The test for x > 0 keeps an icon
        // wider than the area from leaving an empty row.
        if (corner.x() > 0 && corner.x() + frame->width() > viewport()->width())
            corner = {0, corner.y() - frame->height()};
        frame->move(corner.x(), corner.y() - frame->height());
        corner.rx() += frame->width();
    }
}

} // namespace glancer::viewer
