/*
 * Turns mouse and key events into an anchor and a cursor offset. The subclass supplies the length
 * of the text, the word test and the offset under a pixel. Every change of the two goes through
 * select(), which also asks for the repaint.
 */
#include "display/selectable_area.h"

#include "display/scrolling.h"

#include <QClipboard>
#include <QGuiApplication>

namespace glancer::display {

SelectableArea::SelectableArea()
{
    setFrameStyle(NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // or the lines would change as it comes and goes
    viewport()->setCursor(Qt::IBeamCursor);
}

QColor SelectableArea::selectionColor() const
{
    QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    color.setAlphaF(0.4f);
    return color;
}

void SelectableArea::copy()
{
    QGuiApplication::clipboard()->setText(selectedText());
}

void SelectableArea::select(size_t anchor, size_t cursor)
{
    m_anchor = anchor;
    m_cursor = cursor;
    viewport()->update();
}

void SelectableArea::mousePressEvent(QMouseEvent* event)
{
    const size_t offset = offsetAt(event->position());
    // With Shift the old anchor stays, so the click extends the selection; a plain click puts both
    // at one offset, which selects nothing.
    if (event->button() == Qt::LeftButton)
        select(event->modifiers() & Qt::ShiftModifier ? m_anchor : offset, offset);
}

void SelectableArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Each move beyond an edge scrolls one step, before the offset under the pointer is taken.
    if (event->position().y() < 0)
        verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
    if (event->position().y() > viewport()->height())
        verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    select(m_anchor, offsetAt(event->position()));
}

void SelectableArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    size_t from = offsetAt(event->position());
    size_t to = from;
    // A click at 4 where 3 and 4 are word characters, 2 is not and the text ends at 5 selects 3 to
    // 5. The tests against 0 and the length come first, since isWordAt() takes only offsets inside
    // the text.
    while (from > 0 && isWordAt(from - 1))
        --from;
    while (to < textLength() && isWordAt(to))
        ++to;
    select(from, to);
}

void SelectableArea::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll))
        select(0, textLength());
    else if (!scrollToEndForKey(*this, *event))
        QAbstractScrollArea::keyPressEvent(event);
}

} // namespace glancer::display
