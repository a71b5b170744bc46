#pragma once

// Printed pages are measured in points, from the paper's top left corner.

#include "include/viewer_options.h"
#include "platform/ui/resources.h"

#include <QPageLayout>
#include <QPainter>

namespace glancer::display {

constexpr double pointsPerInch = 72;
constexpr double twipsPerPoint = 20;

struct Paper {
    QRectF whole;
    QRectF printable;
};

struct Printout {
    int pageCount;
    /// The page counts from 0.
    std::function<void(QPainter&, int page)> paintPage;
};

struct Printable {
    virtual ~Printable() = default;
    /// What the print dialog starts with.
    virtual QPageLayout::Orientation preferredOrientation() const { return QPageLayout::Portrait; }
    virtual Printout paginate(const Paper& paper) = 0;
};

/// Asks through the system's print dialog, then prints under a progress dialog that can cancel.
void printDocument(Printable& document, const QString& title, const ui::Resources& resources, QWidget* owner);

/// The printing options of pictures, drawings and faxes.
struct Placement {
    PrintMode mode;
    int percent;
    PageAlignment horizontal, vertical;

    /// Where a picture of this size goes. At its original size it still shrinks to fit the paper.
    QRectF on(const Paper& paper, QSizeF size) const;
    QPageLayout::Orientation orientationFor(QSizeF size) const;
};

/// Letter or A4, by the user's measurement system.
QSizeF defaultPaperSize();

} // namespace glancer::display
