/*
 * Shows a row of program buttons, as a tool bar or inside the launch pad, with a delayed tip below
 * the control under the mouse. Selection, entries and connections belong to the launcher, and the
 * row is worked out anew from it for each paint, move or click. Mouse moves over the buttons and
 * over the connection box run through one event filter, which feeds the tip. After a change of the
 * mode refill() has to run, or the connection box keeps its old contents.
 */
#include "netsuite/launcher/windows/toolbox.h"

#include "netsuite/launcher/core/status.h"
#include "netsuite/launcher/standins/pictures.h"
#include "platform/ui/qt_text.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace glancer::launcher {

using namespace std::chrono_literals;
using ui::toQt;

namespace {
constexpr int tipDrop = 6;
constexpr int smallFontPixels = 11;
} // namespace

ToolTip::ToolTip()
    : QLabel(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setTextFormat(Qt::PlainText);
    setFont(helv(smallFontPixels));
    setStyleSheet("color: black; background: rgb(255, 255, 112); border: 1px solid black; padding: 2px");
    setIndent(0);
    m_delay.setSingleShot(true);
    m_delay.callOnTimeout([this] {
        m_hasShown = true;
        show();
    });
}

void ToolTip::track(const QRect& control, const QString& tip)
{
    // Mouse moves come in quick succession, so an unchanged control returns at once; otherwise
    // each small move would hide the tip and start the delay again.
    if (std::exchange(m_control, control) == control)
        return;
    hide();
    m_delay.stop();
    if (control.isEmpty())
        return;
    setText(tip);
    adjustSize();
    const QScreen* under = QGuiApplication::screenAt(control.center());
    // On a screen that ends at x = 1919, a tip 100 pixels wide starts at 1820 at the latest. The
    // text has to be set and the size adjusted before this, as the width counts.
    const int rightmost = (under ? under : screen())->geometry().right() + 1 - width();
    move(std::min(control.left(), rightmost), control.bottom() + 1 + tipDrop);
    m_delay.start(m_hasShown ? 0s : 1s);
}

void ToolTip::reset()
{
    // Forgetting the control lets the next move over the same button start a fresh delay, which is
    // a full second again.
    track({}, {});
    m_hasShown = false;
}

Toolbox::Toolbox(Launcher& launcher, Source source, QWidget* parent)
    : QWidget(parent)
    , m_launcher(launcher)
    , m_source(source)
{
    setFocusPolicy(Qt::ClickFocus);
    m_connections.setGeometry(toRect(ToolRow::connectionBox));
    m_connections.setFont(helv(textFontPixels));
    m_connections.setFocusPolicy(Qt::NoFocus);
    // textActivated comes from the user's choice and not from setCurrentText(), so showing the
    // connection again starts no loop. The box then shows what the network reports, even if that
    // is not the choice.
    connect(&m_connections, &QComboBox::textActivated, this, [this](const QString& name) {
        m_launcher.chooseConnection(name.toStdString());
        showConnection();
    });
    // The box is a child with mouse events of its own, so the filter has to sit on both widgets.
    for (QWidget* each : std::initializer_list<QWidget*>{this, &m_connections}) {
        each->setMouseTracking(true);
        each->installEventFilter(this);
    }
}

ToolRow Toolbox::row() const
{
    const bool isLaunchPad = m_source == FromLaunchPad;
    return {isLaunchPad ? m_launcher.table().count() : m_launcher.toolBarButtons(), isLaunchPad,
            m_launcher.network().dialUpPossible()};
}

void Toolbox::refill()
{
    m_tip.reset();
    m_connections.setVisible(row().hasConnectionBox);
    m_connections.clear();
    for (const std::string& name : m_launcher.network().connections())
        m_connections.addItem(toQt(name));
    showConnection();
}

void Toolbox::showConnection()
{
    m_connections.setCurrentText(toQt(m_launcher.network().connection()));
}

void Toolbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBlankButton(painter, rect(), false);
    const ToolRow tools = row();
    if (const Protocol protocol = m_launcher.network().line().protocol;
        tools.hasConnectionBox && protocol != Protocol::Unknown) {
        painter.setFont(helv(smallFontPixels));
        painter.setPen(Qt::black);
        painter.drawText(toRect(ToolRow::protocolLabel), Qt::AlignRight | Qt::AlignVCenter,
                         protocol == Protocol::Ppp ? " PPP" : "SLIP");
    }
    for (int index = 0; index < tools.count; ++index) {
        const QRect face = toRect(tools.button(index));
        DrawBlankButton(painter, face, index == m_launcher.selection(m_source));
        drawIcon(painter, face, m_launcher.iconOf(m_launcher.table().entries[index]));
    }
}

void Toolbox::keyPressEvent(QKeyEvent* event)
{
    const auto selected = m_launcher.selection(m_source);
    const auto move = moveOf(*event);
    // Control blocks a move in either case, while Shift does not block Previous.
    const auto blocking = move == Move::Previous ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
    if (isEnter(*event))
        m_launcher.activate(m_source);
    else if (selected && move && !(event->modifiers() & blocking))
        m_launcher.select(m_source, row().after(*move, *selected));
}

void Toolbox::mousePressEvent(QMouseEvent* event)
{
    const auto index = row().buttonAt({event->pos().x(), event->pos().y()});
    if (index && event->button() == Qt::LeftButton) {
        // activate() gets no index, so the clicked button has to be selected first.
        m_launcher.select(m_source, *index);
        m_launcher.activate(m_source);
    }
}

bool Toolbox::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the connection box alone does not reset the tip: the mouse may just go on to a
    // button, whose tip should then come without the delay.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::Enter)
        trackTip(static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint());
    else if (type == QEvent::MouseButtonPress || (watched == this && (type == QEvent::Leave || type == QEvent::Hide)))
        m_tip.reset();
    return false;
}

void Toolbox::trackTip(QPoint onScreen)
{
    // The events come from two widgets with different origins, so the position arrives in screen
    // coordinates.
    const QPoint at = mapFromGlobal(onScreen);
    const auto screenRect = [this](const Box& box) { return toRect(box).translated(mapToGlobal(QPoint())); };
    const ToolRow tools = row();
    if (const auto index = tools.buttonAt({at.x(), at.y()}))
        m_tip.track(screenRect(tools.button(*index)), toQt(m_launcher.table().entries[*index].title));
    else if (tools.hasConnectionBox && m_connections.geometry().contains(at))
        m_tip.track(screenRect(ToolRow::connectionBox).adjusted(0, 0, 0, tipDrop), toQt(text(Text::ConnectionNames)));
    else
        m_tip.track({}, {});
}

LaunchPad::LaunchPad(Launcher& launcher)
    : Frame(launcher, LaunchPadIcon)
    , m_toolbox(launcher, FromLaunchPad, this)
{
    setFocusProxy(&m_toolbox);
}

void LaunchPad::showMode()
{
    const Extent size = m_toolbox.row().launchPadSize(m_launcher.hasStatusBar());
    setFixedSize(size.x, size.y);
    m_toolbox.resize(size.x, size.y - (m_launcher.hasStatusBar() ? statusBarHeight : 0));
    m_toolbox.refill();
    // Placing needs the final size, so it comes last. Later calls leave the window where it is.
    if (!std::exchange(m_placed, true))
        place();
}

void LaunchPad::place()
{
    // With an available area 1920 pixels wide from 0, a window 100 wide gets x = 1919 + 1 - 100 -
    // 2 = 1818, which leaves two columns free at the right.
    constexpr int margin = 2;
    // The screen that it was left on may be gone.
    const auto stored = m_launcher.profile().launchPadPosition();
    // The centre of the window decides, so a stored corner slightly off the screen still counts.
    if (stored && QGuiApplication::screenAt(QPoint(stored->x, stored->y) + rect().center()))
        move(stored->x, stored->y);
    else
        move(screen()->availableGeometry().topRight() + QPoint(1 - width() - margin, margin));
}

void LaunchPad::savePosition() const
{
    // Before the first showMode() the window has no position worth keeping, and saving it would
    // overwrite the stored one.
    if (m_placed)
        m_launcher.profile().writeLaunchPadPosition({x(), y(), frameSize().width(), frameSize().height()});
}

void LaunchPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStatusBar(painter);
}

} // namespace glancer::launcher
