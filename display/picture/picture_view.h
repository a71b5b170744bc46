#pragma once

#include "display/picture/picture_pages.h"
#include "display/view.h"

#include <QAbstractScrollArea>
#include <map>

namespace glancer::display {

/// Raster pictures. Pages stand one below the other, each fitted into a slot of the first page's size, and are decoded
/// when they come into sight.
class PictureView : public QAbstractScrollArea,
                    public View,
                    public Copyable,
                    public Printable,
                    public Paged,
                    public Zoomable,
                    public Rotatable {
public:
    PictureView(ViewHost& host, const Source& source);

    QWidget& widget() override { return *this; }
    int loadMore() override;
    void applyOptions() override;
    int contextMenu() const override;

    void copy() override;
    QPageLayout::Orientation preferredOrientation() const override;
    Printout paginate(const Paper& paper) override;

    int pageCount() const override { return m_file->count(); }
    int currentPage() const override { return m_current; }
    void goToPage(int index) override;

    int zoom() const override { return m_zoom; }
    void setZoom(int zoom) override;
    int angle() const override { return m_angle; }
    void setAngle(int angle) override;

protected:
    struct Page {
        QSize pixels;
        QSizeF inches;
        QImage image;
        QImage reduced; ///< smoothly, to about the size that it was last shown at
    };

    /// The size on paper, and on the screen at 100 percent, before any rotation.
    virtual QSizeF trueInches(const Page& page) const { return page.inches; }
    virtual QSizeF actualSize(const Page& page) const;
    virtual Placement placement() const;
    virtual bool showsNegative() const { return false; }

    const ViewerOptions& options() const { return m_host.options(); }
    void setZoom(ScaleMode mode, int percent);
    void arrange();

private:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { arrange(); }
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int, int) override;

    Page decodedSoFar(QSize pixels) const;
    Page& pageAt(int index);
    QSizeF turned(QSizeF size) const { return m_angle % 180 ? size.transposed() : size; }
    QSize slotSize() const;
    int slotPitch() const;
    QRect slotRect(int index) const;
    void paintPage(QPainter& painter, Page& page, const QRectF& place) const;
    const QImage& imageForSize(Page& page, QSizeF size) const;
    QImage exported(const Page& page) const;

    ViewHost& m_host;
    std::unique_ptr<PicturePages> m_file;
    Page m_first;
    bool m_loading = true;
    std::map<int, Page> m_later;
    int m_current = 0;
    int m_zoom = vapi::ZoomActual;
    int m_angle = 0;
    QSize m_slot{1, 1};
};

/// A fax has a size on paper, not in pixels, and its scan lines may lie twice as far apart as its dots.
class FaxView final : public PictureView, public Invertible {
public:
    FaxView(ViewHost& host, const Source& source);

    void applyOptions() override;
    int contextMenu() const override;
    std::optional<bool> ownCommandState(int id) const override;
    void runOwnCommand(int id) override;

    bool isInverted() const override { return m_inverted; }
    void setInverted(bool inverted) override;

private:
    QSizeF trueInches(const Page& page) const override;
    QSizeF actualSize(const Page& page) const override;
    Placement placement() const override;
    bool showsNegative() const override { return m_inverted; }

    bool m_inverted = false;
    int m_aspectCommand;
};

} // namespace glancer::display
