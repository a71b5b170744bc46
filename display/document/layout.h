#pragma once

#include "display/document/typesetter.h"
#include "include/viewer_options.h"

namespace glancer::document {

struct PlacedBox {
    QPointF origin;
    Box box;
};

/// A header or footer. It is set when its page is painted.
struct MarginText {
    const Story* story = nullptr;
    QRectF rect;
};

struct Page {
    /// Among the other pages. All else counts from its top left corner.
    QRectF rect;
    std::vector<PlacedBox> boxes;
    /// Between columns.
    std::vector<QLineF> rules;
    std::array<MarginText, 2> marginTexts;
};

/// A document on its pages, one below the other, or on one endless page. Lengths are in twips.
class Layout {
public:
    /// Around the pages, and around the text of an endless one.
    static constexpr double border = 180;

    static Layout onPages(Materials& materials, const ViewerOptions& options);
    static Layout wrapped(Materials& materials, const ViewerOptions& options, double width);

    /// There is always one.
    const std::vector<Page>& pages() const { return m_pages; }
    QSizeF size() const { return m_size; }
    const QString& text() const { return m_text; }

    /// These two give the nearest.
    size_t pageAt(double y) const;
    qsizetype offsetAt(QPointF point) const;
    /// A narrow rectangle before that character, as high as its line.
    QRectF placeOf(qsizetype offset) const;

    /// The painter, and the visible rectangle, count from the page's corner.
    void paintPage(QPainter& painter, size_t index, const QRectF& visible, const Selection& selection = {}) const;

private:
    Layout(Materials& materials, bool showPictures, std::vector<Page> pages, QString text);

    Materials* m_materials;
    bool m_showPictures;
    std::vector<Page> m_pages;
    QString m_text;
    QSizeF m_size;
};

} // namespace glancer::document
