#pragma once

#include "display/vector/drawing.h"
#include "display/view.h"

#include <QTimer>

namespace glancer::display {

/// A drawing always fits the window: stretched to fill it, or as large as its own aspect allows.
class VectorView final : public QWidget, public View, public Copyable, public Printable, public Stretchable {
public:
    VectorView(ViewHost& host, const Source& source);

    QWidget& widget() override { return *this; }
    int loadMore() override;
    void applyOptions() override;
    int contextMenu() const override;

    void copy() override;
    QPageLayout::Orientation preferredOrientation() const override;
    Printout paginate(const Paper& paper) override;

    bool keepsAspect() const override { return m_keepsAspect; }
    void setKeepsAspect(bool keep) override;

private:
    void paintEvent(QPaintEvent*) override;

    Placement placement() const;
    QRect sheetRect() const;
    QImage rendered(QSize size, double pixelRatio) const;
    /// A large drawing is painted a slice at a time, each item once for each size of the window.
    void startShowing(QSize size);
    void showMore();

    ViewHost& m_host;
    DataFork m_file;
    OpenPicture m_picture;
    Drawing m_drawing;
    bool m_keepsAspect = false;
    /// What is on show: the drawing's first items, painted at the size of its sheet in the window.
    QImage m_shown;
    QSizeF m_shownSheet; ///< the drawing's own size, as it was when those were painted
    size_t m_shownItems = 0;
    QTimer m_showing;
};

} // namespace glancer::display
