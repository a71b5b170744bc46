#pragma once

#include "include/filter.h"

#include <QFont>
#include <QPainter>

namespace glancer::display {

/// Text attributes as Qt takes them. The font is always of one size, and is scaled.
struct Lettering {
    Lettering() = default;
    /// `unit` is the size of the picture's units, in points.
    Lettering(const TextAttributes& text, FilterFormatId source, QSizeF unit);

    QString decoded(std::string_view text) const;

    QFont font;
    QSizeF scale{1, 1};
    QColor color = Qt::black;
    bool symbolic = false, outlined = false, shadowed = false;
};

/// A text with what has been appended to it, aligned as a whole.
class Label {
public:
    /// The placement puts the origin at the text's position, and the x axis along its base line.
    Label(const QTransform& placement, const TextAttributes& attributes);

    void append(std::string_view text, const Lettering& lettering);
    void paint(QPainter& painter) const;

private:
    struct Run {
        QString text;
        QPointF origin;
        Lettering lettering;
    };

    QPointF alignmentShift() const;

    QTransform m_placement;
    HorizontalAlignment m_horizontal;
    VerticalAlignment m_vertical;
    TextPath m_path;
    std::vector<Run> m_runs;
    QPointF m_pen;
};

} // namespace glancer::display
