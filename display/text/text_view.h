#pragma once

#include "display/selectable_area.h"
#include "display/text/text_style.h"

#include <QTimer>

namespace glancer::display {

/// Plain text, wrapped to the window or on pages. It scrolls by lines: a line is as high as a row of text, and a page
/// with its margins and the gap above it takes a whole number of them.
class TextView final : public SelectableArea, public View, public Printable, public Reflowable {
public:
    TextView(ViewHost& host, const Source& source);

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

private:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int, int) override;
    void keyPressEvent(QKeyEvent* event) override;

    bool isRead() const { return m_text.size() == m_size; }
    bool onPages() const { return m_mode == TextMode::PageLayout; }
    void restartLayout();
    void layOutTo(size_t offset);

    // Geometry, in twips from the document's top left corner.
    double pixelsPerTwip() const;
    QSizeF pageSize() const;
    int linesPerPage() const;
    QRectF pageRect(size_t page) const;
    QPointF rowOrigin(size_t row) const;
    size_t rowAt(double y) const;
    QRectF visibleRect() const;

    size_t textLength() const override { return m_text.size(); }
    bool isWordAt(size_t offset) const override;
    size_t offsetAt(QPointF pixel) const override;

    void paintRow(QPainter& painter, size_t row) const;
    void scrollToShow(size_t offset);

    ViewHost& m_host;
    DataFork m_file;
    size_t m_size;
    std::string m_text;
    TextStyle m_style;
    TextMode m_mode = TextMode::WrapToWindow;
    TextLayout m_layout;
    QTimer m_layingOut;
    size_t m_top = 0; ///< the offset that the reader scrolled to, which stays in sight when the rows change
};

} // namespace glancer::display
