#include "netsuite/launcher/windows/frame.h"

#include "netsuite/launcher/core/status.h"
#include "netsuite/launcher/standins/pictures.h"
#include "platform/ui/qt_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <map>

namespace glancer::launcher {

using ui::toQt;

namespace {

void paintPane(QPainter& painter, const StatusPane& pane, int barTop)
{
    constexpr QColor fills[] = {faceColour, {0, 0, 0xC0}, {0, 0x80, 0}, {0xE0, 0, 0}};
    constexpr int textMargin = 4;
    const QRect frame(pane.x, barTop + 3, pane.width, statusBarHeight - 4);
    if (frame.isEmpty())
        return;
    painter.fillRect(frame, Qt::white);
    painter.fillRect(frame.adjusted(0, 0, -1, -1), shadowColour);
    painter.fillRect(frame.adjusted(1, 1, -1, -1), fills[pane.colours]);

    if (pane.bitmap) {
        const bool connected = pane.bitmap == StatusPane::ConnectedBitmap;
        QIcon(connected ? ":/launcher/icons/connected.svg" : ":/launcher/icons/not_connected.svg")
            .paint(&painter, frame.adjusted(2, 2, -2, -2));
        return;
    }
    QString shown = toQt(pane.text);
    while (!shown.isEmpty() && painter.fontMetrics().horizontalAdvance(shown) > pane.width - 2 * textMargin)
        shown.chop(1);
    painter.setPen(pane.colours == StatusPane::BlackOnGrey ? Qt::black : Qt::white);
    painter.drawText(frame.adjusted(textMargin, 0, 0, 0), Qt::AlignVCenter, shown);
}

} // namespace

Frame::Frame(Launcher& launcher, OwnIcon icon)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_launcher(launcher)
{
    setWindowIcon(IconExtract({.index = icon}));
}

void Frame::refresh()
{
    setWindowTitle(toQt(m_launcher.windowTitle(isMinimized())));
    update();
}

void Frame::paintStatusBar(QPainter& painter) const
{
    if (!m_launcher.hasStatusBar())
        return;
    const int top = height() - statusBarHeight;
    painter.fillRect(0, top, width(), statusBarHeight, faceColour);
    painter.fillRect(0, top, width(), 1, Qt::black);
    painter.fillRect(0, top + 1, width(), 1, Qt::white);
    constexpr int statusFontPixels = 13;
    painter.setFont(helv(statusFontPixels));
    for (const StatusPane& pane : statusPanes(m_launcher.network().line(), m_launcher.now(), width()))
        paintPane(painter, pane, top);
}

void Frame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        refresh();
    QWidget::changeEvent(event);
}

void Frame::closeEvent(QCloseEvent*)
{
    QCoreApplication::exit();
}

void Frame::contextMenuEvent(QContextMenuEvent* event)
{
    // The system menu is the window manager's, and takes no items of ours.
    QMenu menu;
    menu.addAction(toQt(text(Text::About) + aboutName() + "...").replace('&', "&&"));
    if (menu.exec(event->globalPos()))
        ZUL_AboutBox(this, windowIcon());
}

std::optional<Move> moveOf(const QKeyEvent& event)
{
    static const std::map<int, Move> moves{
        {Qt::Key_Left, Move::Left},        {Qt::Key_Right, Move::Right},       {Qt::Key_Up, Move::Up},
        {Qt::Key_Down, Move::Down},        {Qt::Key_Home, Move::Home},         {Qt::Key_End, Move::End},
        {Qt::Key_PageUp, Move::PageUp},    {Qt::Key_PageDown, Move::PageDown}, {Qt::Key_Tab, Move::Next},
        {Qt::Key_Backtab, Move::Previous},
    };
    const auto found = moves.find(event.key());
    return found == moves.end() ? std::nullopt : std::optional(found->second);
}

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && !event.isAutoRepeat();
}

} // namespace glancer::launcher
