#pragma once

// A drawing as it lies on its own sheet: in points from the top left corner, with every attribute settled.

#include "display/vector/label.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainterPath>
#include <variant>

namespace glancer::display {

struct Stroke {
    LineStyle style = LineStyle::None;
    double width = 0;
    QColor color;
};

struct Fill {
    FillStyle style = FillStyle::Empty; ///< or Solid, or one of the six hatches
    QColor color;
    double hatchSpacing = 1; ///< as a multiple of the usual one
};

struct Shape {
    QPainterPath path;
    Stroke stroke;
    Fill fill;
};

struct Bitmap {
    QImage image;
    QTransform placement; ///< of the unit square
};

struct Scene {
    QSizeF size;
    std::vector<std::variant<Shape, Label, Bitmap>> items;
};

/// Clip art often claims the whole coordinate space and fills one corner of it. Such a sheet is cut down to its shapes.
void trimVastSheet(Scene& scene);

/// Paints the items from the first one given until the deadline, and returns the number of items that are painted.
size_t paintScene(QPainter& painter, const Scene& scene, const QRectF& target, size_t first = 0,
                  QDeadlineTimer deadline = QDeadlineTimer::Forever);

} // namespace glancer::display
