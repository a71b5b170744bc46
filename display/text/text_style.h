#pragma once

#include "display/search.h"
#include "display/text/text_layout.h"
#include "include/viewer_options.h"

#include <QFont>
#include <QPainter>
#include <optional>

namespace glancer::display {

/// What the options make of a text file's bytes: characters, a font, margins. It measures in twips, so that the screen
/// and the printer break rows alike.
class TextStyle {
public:
    explicit TextStyle(const ViewerOptions& options);

    double rowHeight() const { return m_rowHeight; }
    /// The part of a page of this size that lies inside the margins.
    QRectF textArea(QSizeF page) const;
    TextLayout layoutFor(double width) const;
    TextLayout layoutForPages(QSizeF page) const;

    /// As it is shown, but with tabs and line feeds.
    QString decode(std::string_view bytes) const;
    /// The offset of the next match; `from` is as for Search::indexIn().
    std::optional<size_t> find(std::string_view bytes, const Search& search, size_t from) const;
    void paintRow(QPainter& painter, const TextLayout& layout, std::string_view row, QPointF topLeft) const;

private:
    TextLayout::Metrics m_metrics;
    std::array<QChar, 256> m_characters; ///< null for those that are left out
    QFont m_font;
    double m_ascent;
    double m_rowHeight;
    QMarginsF m_margins;
};

} // namespace glancer::display
