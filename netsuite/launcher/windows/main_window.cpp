#include "netsuite/launcher/windows/main_window.h"

#include "netsuite/launcher/core/status.h"
#include "netsuite/launcher/standins/pictures.h"
#include "platform/ui/qt_text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace glancer::launcher {

using ui::toQt;

namespace {
constexpr int titleFlags = Qt::TextWordWrap | Qt::TextDontClip;
constexpr QColor workspaceColour{0xA8, 0xB4, 0xC4};
} // namespace

MainWindow::MainWindow(Launcher& launcher)
    : Frame(launcher, LauncherIcon)
    , m_toolBar(launcher, FromToolBar, this)
{
    setFont(helv(textFontPixels));
    setFocusPolicy(Qt::ClickFocus);
}

void MainWindow::showMode()
{
    constexpr int screenMargin = 100, toolBarAllowance = 40;
    const QRect desktop = screen()->availableGeometry();
    m_background = loadPicture(m_launcher.profile().pictureFile(m_launcher.table().background));
    const int bars = (contentTop() ? toolBarAllowance : 0) + (m_launcher.hasStatusBar() ? statusBarHeight : 0);
    setFixedSize(m_background.isNull() ? desktop.size() - QSize(screenMargin, screenMargin)
                                       : m_background.size() + QSize(0, bars));
    if (!std::exchange(m_placed, true))
        move(desktop.topLeft()
             + QPoint(std::max(desktop.width() - width(), 0), std::max(desktop.height() - height(), 0)) / 2);

    m_toolBar.resize(width(), toolBarHeight);
    m_toolBar.setVisible(contentTop() > 0);
    m_toolBar.refill();
}

Layout MainWindow::entryLayout() const
{
    const auto measure = [this](const std::string& title, int width) {
        const QRect extent = fontMetrics().boundingRect(0, 0, width, 0, titleFlags, toQt(title));
        return Extent{extent.width(), extent.height()};
    };
    return {m_launcher.table(),
            {.firstEntry = m_launcher.toolBarButtons(),
             .top = contentTop(),
             .width = width(),
             .buttonSize = m_launcher.buttonSize(),
             .selected = m_launcher.selection(FromMainWindow).value_or(0),
             .measure = measure}};
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), workspaceColour);
    painter.drawPixmap(0, contentTop(), m_background);
    const Layout entries = entryLayout();
    // Long titles overlap, and the selected one belongs on top.
    std::vector<Cell> cells = entries.cells();
    std::stable_partition(cells.begin(), cells.end(),
                          [this](const Cell& cell) { return cell.entry != m_launcher.selection(FromMainWindow); });
    for (const Cell& cell : cells)
        paintCell(painter, entries.style(), cell);
    paintStatusBar(painter);
}

void MainWindow::paintCell(QPainter& painter, Layout::Style style, const Cell& cell) const
{
    const LauncherEntry& entry = m_launcher.table().entries[cell.entry];
    const bool selected = cell.entry == m_launcher.selection(FromMainWindow);
    const QRect face = toRect(cell.face), title = toRect(cell.title);
    painter.setPen(selected ? Qt::white : Qt::black);

    switch (style) {
    case Layout::Style::Pictures:
        painter.drawPixmap(face.topLeft(), loadPicture((selected ? entry.down : entry.up)->file));
        break;
    case Layout::Style::Buttons:
        DrawBlankButton(painter, face, selected);
        drawIcon(painter, {face.x() + 7, face.y() + 2, iconButtonSize.x, iconButtonSize.y}, m_launcher.iconOf(entry));
        painter.drawText(title, titleFlags, toQt(m_launcher.buttonTitleOf(entry)));
        break;
    case Layout::Style::Icons:
        DrawBlankButton(painter, face, false);
        drawIcon(painter, face, m_launcher.iconOf(entry));
        const QRect padded = title.adjusted(-2, 0, 2, 0);
        painter.fillRect(padded, selected ? QColor(Qt::blue) : faceColour);
        painter.drawText(padded, titleFlags | Qt::AlignHCenter, toQt(entry.title));
        break;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event))
        m_enterIsDown = true;
    else if (const auto move = moveOf(*event))
        m_launcher.select(FromMainWindow, entryLayout().after(*move));
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(*event) && std::exchange(m_enterIsDown, false))
        m_launcher.activate(FromMainWindow);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    const auto entry = entryLayout().entryAt({event->pos().x(), event->pos().y()});
    if (entry && event->button() == Qt::LeftButton) {
        m_launcher.select(FromMainWindow, *entry);
        m_launcher.activate(FromMainWindow);
    }
}

} // namespace glancer::launcher
