#pragma once

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>

namespace glancer::display {

/// Home and End, which a scroll area does not know by itself. False for any other key.
inline bool scrollToEndForKey(QAbstractScrollArea& area, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Home && event.key() != Qt::Key_End)
        return false;
    area.verticalScrollBar()->triggerAction(event.key() == Qt::Key_Home ? QScrollBar::SliderToMinimum
                                                                        : QScrollBar::SliderToMaximum);
    return true;
}

} // namespace glancer::display
