#pragma once

#include "display/sheet/sheet_painter.h"

#include <QAbstractScrollArea>
#include <optional>

namespace glancer::display::sheet {

/// A sheet on the screen, which a person scrolls and selects in.
class GridWidget : public QAbstractScrollArea {
public:
    GridWidget();

    /// Call it again whenever the sheet or the look has changed. The position and the selection stay.
    void showSheet(const Sheet& sheet, const Look& look, bool isComplete);
    /// Back to the first cell, with nothing selected.
    void rewind();

    const SheetPainter& sheetPainter() const { return *m_painter; }
    const Look& look() const { return m_look; }
    /// The columns and rows that hold anything.
    QSize extent() const { return m_extent; }
    /// The cell from which the selection was made; nothing until there is one.
    std::optional<QPoint> currentCell() const;
    QRect selectedCells() const;
    /// Selects the cell and brings it into sight.
    void goTo(QPoint cell, bool extendSelection = false);

private:
    struct Selection {
        QPoint anchor, end;
        bool wholeRows = false, wholeColumns = false;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const Grid& grid() const { return m_painter->grid(); }
    QPoint headingSize() const { return m_painter->headingSize(m_look); }
    QRect visibleArea() const;
    QPoint cellUnder(QPoint position) const;
    std::optional<QPoint> cellForKey(const QKeyEvent& event, QPoint from) const;
    void reveal(QPoint cell);
    void updateScrollBars(QPoint reach = {});

    std::optional<SheetPainter> m_painter;
    Look m_look{};
    QSize m_extent;
    std::optional<Selection> m_selection;
};

} // namespace glancer::display::sheet
