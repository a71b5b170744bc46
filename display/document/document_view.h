#pragma once

#include "display/document/layout.h"
#include "display/selectable_area.h"

namespace glancer::display {

/// A word processor's document, wrapped to the window or on its own pages.
class DocumentView final : public SelectableArea, public View, public Printable, public Reflowable, public Zoomable {
public:
    DocumentView(ViewHost& host, const Source& source);

    QWidget& widget() override { return *this; }
    int loadMore() override;
    void applyOptions() override;
    int contextMenu() const override;

    QString selectedText() const override;
    bool findNext(const Search& search) override;

    QPageLayout::Orientation preferredOrientation() const override;
    Printout paginate(const Paper& paper) override;

    TextMode textMode() const override { return m_mode; }
    void setTextMode(TextMode mode) override;

    bool canZoom() const override { return onPages(); }
    int zoom() const override { return m_zoom; }
    void setZoom(int zoom) override;

private:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int, int) override;

    bool onPages() const { return m_mode == TextMode::PageLayout; }
    void layOut();
    void fitToWindow();
    void showPageNumber();

    double pixelsPerTwip() const;
    /// In twips of the layout.
    QRectF visibleRect() const;

    size_t textLength() const override { return m_layout->text().size(); }
    bool isWordAt(size_t offset) const override { return m_layout->text()[offset].isLetterOrNumber(); }
    size_t offsetAt(QPointF pixel) const override;
    void scrollToShow(qsizetype offset);

    ViewHost& m_host;
    document::Materials m_materials;
    std::optional<document::Layout> m_layout;
    TextMode m_mode = TextMode::WrapToWindow;
    int m_zoom = vapi::ZoomActual;
    /// What the options last said, so that a change of some other option does not undo the reader's own choice.
    std::optional<TextMode> m_optedMode;
    std::optional<int> m_optedZoom;
    int m_laidOutWidth = 0;
    double m_scale = 1;
};

} // namespace glancer::display
