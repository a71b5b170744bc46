/*
 * Draws a control of two arrow halves that steps a number and reports to an associated widget, at
 * first the parent. It is driven by messages through receive() and by the mouse: a press steps
 * once and starts a timer, which repeats the step while the pointer is inside the pressed half.
 * m_pressed holds that half until release(), and the timer must not run without it, since step()
 * reads it.
 */
#include "options/micro_scroll.h"

#include "platform/text.h"
#include "platform/ui/windows.h"

#include <QMouseEvent>
#include <QPainter>
#include <charconv>

namespace glancer::options {

namespace {
constexpr std::chrono::milliseconds firstRepeat{400};
constexpr std::chrono::milliseconds laterRepeats{50};
} // namespace

MicroScroll::MicroScroll(QWidget* parent, int id, unsigned style, std::string_view text)
    : QWidget(parent)
    , m_id(id)
    , m_style(style & Vertical ? style & ~Horizontal : style)
    , m_associate(parent)
{
    setObjectName(QString::number(id));
    setCursor(Qt::ArrowCursor);
    m_colours.fill(systemColour);
    if (style & RangeInText)
        readRange(text);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first wait is 400 ms, later ones are 50 ms. The timer runs on while the pointer is
        // outside, so the steps resume when it comes back.
        m_repeat.setInterval(laterRepeats);
        if (m_pointerInside)
            step();
    });
}

void MicroScroll::readRange(std::string_view text)
{
    // Parsed into locals first, so a malformed text leaves range and position as they were. A
    // number above 65535 counts as malformed. The text 0,10,50 gives the range 0 to 10 with the
    // position in the middle.
    std::array<uint16_t, 3> numbers{};
    const auto fields = split(text, ',');
    if (fields.size() < numbers.size())
        return;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto [end, error] = std::from_chars(fields[i].begin(), fields[i].end(), numbers[i]);
        if (error != std::errc() || end != fields[i].end())
            return;
    }
    const auto [minimum, maximum, position] = numbers;
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = position < minimum || position > maximum ? middle() : position;
}

intptr_t MicroScroll::receive(const Message& message)
{
    switch (message.id) {
    case SetAssociate:
        return setAssociate(reinterpret_cast<QWidget*>(message.wParam));
    case GetAssociate:
        return reinterpret_cast<intptr_t>(m_associate);
    case SetRange:
        // The minimum is in the low 16 bits and the maximum in the next 16: 0x00640000 means 0 to
        // 100.
        return setRange(uint16_t(message.lParam), uint16_t(message.lParam >> 16));
    case GetRange:
        return range();
    case SetPosition:
        return setPosition(message.wParam);
    case GetPosition:
        return m_position;
    case SetQuietAtLimit:
        return setStyleBit(QuietAtLimit, message.wParam);
    case GetQuietAtLimit:
        return m_style & QuietAtLimit;
    case SetInverted:
        return setStyleBit(Inverted, message.wParam);
    case GetInverted:
        return m_style & Inverted;
    case SetColour:
        update();
        return message.wParam < ColourCount ? std::exchange(m_colours[message.wParam], message.lParam) : 0;
    case GetColour:
        return message.wParam < ColourCount ? m_colours[message.wParam] : 0;
    default:
        return 0;
    }
}

intptr_t MicroScroll::setAssociate(QWidget* associate)
{
    if (!associate)
        return refused;
    // sendCommand() goes to the present associate, so the old one is told before the exchange and
    // the new one after it.
    sendCommand(AssociateLost);
    QWidget* old = std::exchange(m_associate, associate);
    sendCommand(AssociateGained);
    return reinterpret_cast<intptr_t>(old);
}

intptr_t MicroScroll::setRange(uint16_t minimum, uint16_t maximum)
{
    if (maximum <= minimum)
        return refused;
    sendCommand(RangeChanging);
    const intptr_t old = range();
    m_minimum = minimum;
    m_maximum = maximum;
    // A position on one of the new ends moves too: 0 in a range of 0 to 100 goes to the middle,
    // and setPosition() reports the change.
    if (m_position <= minimum || m_position >= maximum)
        setPosition(middle());
    return old;
}

intptr_t MicroScroll::setPosition(uintptr_t position)
{
    // Compared before the cut to 16 bits, so 65541 is refused and does not turn into 5.
    if (position < m_minimum || position > m_maximum)
        return refused;
    const uint16_t old = std::exchange(m_position, uint16_t(position));
    sendScroll(ThumbPosition);
    return old;
}

intptr_t MicroScroll::setStyleBit(Style bit, bool set)
{
    return (std::exchange(m_style, set ? m_style | bit : m_style & ~bit) & bit) != 0;
}

void MicroScroll::step()
{
    // Here up means a growing number. LineUp lowers the position unless the style is inverted, and
    // LineDown does the opposite.
    const bool up = (m_pressed == LineUp) == bool(m_style & Inverted);
    const bool atLimit = m_position == (up ? m_maximum : m_minimum);
    if (!atLimit)
        m_position += up ? 1 : -1;
    // At a limit the report still goes out, with the position unchanged, unless the style asks for
    // quiet.
    if (!atLimit || !(m_style & QuietAtLimit))
        sendScroll(*m_pressed);
}

void MicroScroll::release()
{
    m_repeat.stop();
    m_pressed.reset();
    update();
}

void MicroScroll::sendCommand(CommandCode code)
{
    // The report lives on the stack, so the receiver must not keep the pointer.
    Report report{code, this};
    ui::sendMessage(m_associate, Command, m_id, &report);
}

void MicroScroll::sendScroll(ScrollCode code)
{
    Report report{m_position, code == ThumbPosition ? nullptr : this};
    ui::sendMessage(m_associate, m_style & Vertical ? VerticalScroll : HorizontalScroll, code, &report);
}

void MicroScroll::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = half(LineUp).contains(event->pos()) ? LineUp : LineDown;
    m_pointerInside = true;
    // Started before the step: if the report makes the associate hide or disable this control,
    // release() can stop the timer. Started afterwards, it would run on with no half pressed.
    m_repeat.start(firstRepeat);
    update();
    step();
}

void MicroScroll::mouseMoveEvent(QMouseEvent* event)
{
    // A drag with another button has no pressed half, so that is tested first.
    m_pointerInside = m_pressed && half(*m_pressed).contains(event->pos());
    update();
}

void MicroScroll::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

bool MicroScroll::event(QEvent* event)
{
    // After any of these the button's release never arrives.
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide || type == QEvent::EnabledChange || type == QEvent::WindowDeactivate)
        release();
    return QWidget::event(event);
}

QSize MicroScroll::sizeHint() const
{
    // An odd width gives the arrows a middle pixel.
    const int side = fontMetrics().height() | 1;
    return {side, side};
}

/// The halves share the dividing line.
QRect MicroScroll::half(ScrollCode code) const
{
    // At a height of 20 the halves are rows 0 to 10 and 10 to 19. A press on row 10 counts as
    // LineUp, which mousePressEvent() tests first.
    QRect area = rect();
    if (m_style & Vertical)
        code == LineUp ? area.setBottom(height() / 2) : area.setTop(height() / 2);
    else
        code == LineUp ? area.setRight(width() / 2) : area.setLeft(width() / 2);
    return area;
}

QColor MicroScroll::colour(Colour index) const
{
    constexpr QPalette::ColorRole roles[ColourCount] = {QPalette::Button, QPalette::ButtonText, QPalette::Midlight,
                                                        QPalette::Light, QPalette::Mid};
    const intptr_t chosen = m_colours[index];
    if (chosen == systemColour)
        return palette().color(roles[index]);
    // The lowest byte is red, then come green and blue: 0x0000FF is pure red.
    return {uint8_t(chosen), uint8_t(chosen >> 8), uint8_t(chosen >> 16)};
}

void MicroScroll::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHalf(painter, LineUp);
    paintHalf(painter, LineDown);
}

void MicroScroll::paintHalf(QPainter& painter, ScrollCode code) const
{
    const bool sunken = m_pressed == code && m_pointerInside;
    const QRect inside = half(code).adjusted(1, 1, -1, -1);
    // Each fill leaves an edge of the one before it. A raised half keeps the highlight at the top
    // and left and the shadow at the bottom and right; a sunken one has the shadow at the top and
    // left, and its face runs to the other two edges.
    painter.fillRect(half(code), colour(Frame));
    painter.fillRect(inside, colour(Shadow));
    if (!sunken)
        painter.fillRect(inside.adjusted(0, 0, -1, -1), colour(Highlight));
    painter.fillRect(inside.adjusted(1, 1, sunken ? 0 : -1, sunken ? 0 : -1), colour(Face));

    const QPointF upArrow[] = {{-3.5, 1.75}, {0, -1.75}, {3.5, 1.75}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(inside.translated(sunken, sunken)).center());
    // The arrow points up at 0 degrees. In a horizontal control LineUp turns by -90 to the left
    // and LineDown by 90 to the right.
    painter.rotate((code == LineUp ? 0 : 180) - (m_style & Vertical ? 0 : 90));
    painter.setPen(isEnabled() ? QPen(Qt::NoPen) : QPen(colour(Arrow), 0));
    painter.setBrush(colour(isEnabled() ? Arrow : Highlight));
    painter.drawPolygon(upArrow, int(std::size(upArrow)));
    painter.restore();
}

} // namespace glancer::options
