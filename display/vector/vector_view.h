#pragma once

#include "display/vector/drawing.h"
#include "display/view.h"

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

    ViewHost& m_host;
    DataFork m_file;
    OpenPicture m_picture;
    Drawing m_drawing;
    bool m_keepsAspect = false;
    /// What is on show. While the drawing loads it may be behind.
    QImage m_shown;
};

} // namespace glancer::display
