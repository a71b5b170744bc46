#pragma once

#include "display/view.h"

#include <QAbstractScrollArea>

namespace glancer::display {

/// A scrolling text in which the mouse and the keys select a stretch. An offset counts its characters.
class SelectableArea : public QAbstractScrollArea, public Copyable, public Searchable {
public:
    SelectableArea();

    bool canCopy() const override { return m_anchor != m_cursor; }
    void copy() override;

protected:
    virtual size_t textLength() const = 0;
    /// Asked only of offsets inside the text.
    virtual bool isWordAt(size_t offset) const = 0;
    virtual size_t offsetAt(QPointF pixel) const = 0;

    /// The lower offset first.
    std::pair<size_t, size_t> selection() const { return std::minmax(m_anchor, m_cursor); }
    void select(size_t anchor, size_t cursor);
    QColor selectionColor() const;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    size_t m_anchor = 0;
    size_t m_cursor = 0;
};

} // namespace glancer::display
