/*
 * Runs a print job from the system's dialog to the last page, and works out where a single picture
 * goes on the paper. The dialog comes first, because the paper, page range and copies chosen there
 * decide how the document is paginated and which pages are painted. Pages are painted in points
 * from the paper's corner, whatever the printer's resolution. A cancelled job ends quietly, a
 * printer failure gives a warning, and an exception from painting a page goes on to the caller
 * after the job is discarded.
 */
#include "display/printing.h"

#include "include/qbres.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

namespace glancer::display {

namespace {

/// Printers report margins down to zero, where hardly any can print.
constexpr double leastMargin = pointsPerInch / 4;

// A margin of 0 becomes 18 points, while one of 30 stays.
Paper paperOf(const QPrinter& printer)
{
    const QRectF whole = printer.pageLayout().fullRect(QPageLayout::Point);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
    const auto atLeast = [](double margin) { return std::max(margin, leastMargin); };
    return {whole, whole
                       - QMarginsF(atLeast(margins.left()), atLeast(margins.top()), atLeast(margins.right()),
                                   atLeast(margins.bottom()))};
}

std::vector<int> chosenPages(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> pages;
    // A printer that makes copies itself gets the pages once; otherwise they are repeated here,
    // set after set. Pages 2 to 3 in two copies give 1, 2, 1, 2, counted from 0, and in reverse
    // order 2, 1, 2, 1.
    for (int copy = printer.supportsMultipleCopies() ? 1 : printer.copyCount(); copy > 0; --copy) {
        for (int page = 0; page < pageCount; ++page) {
            if (ranges.isEmpty() || ranges.contains(page + 1))
                pages.push_back(page);
        }
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

void discard(QPrinter& printer, QPainter& painter)
{
    printer.abort();
    // A printer drops the job, but a file would keep the pages so far and pass for the whole printout.
    if (!printer.outputFileName().isEmpty()) {
        // The painter ends first, so that the printer is done with the file before it is removed.
        painter.end();
        QFile::remove(printer.outputFileName());
    }
}

/// False when the printer failed; being cancelled is no failure. Throws when a page cannot be made.
bool printPages(QPrinter& printer, const Printout& printout, const ui::Resources& resources, QWidget* owner)
{
    const std::vector<int> pages = chosenPages(printer, printout.pageCount);
    if (pages.empty())
        return true;
    // Puts the origin at the paper's corner and not at the printer's margin, as Paper's rectangles
    // assume; it has to precede begin().
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    ui::Dialog progress(resources, qbres::PrintingDialog, owner);
    progress.setModal(true);
    progress.show();
    for (const int& page : pages) {
        progress.setControlText(qbres::PrintingStatusLabel, resources.format(qbres::PrintingPage, page + 1));
        // Lets the progress dialog repaint and a click on its button arrive; a hidden dialog then
        // means cancelled.
        QCoreApplication::processEvents();
        if (!progress.isVisible()) {
            discard(printer, painter);
            return true;
        }
        // The painter already stands on a first page. The address is compared, not the number,
        // since copies repeat page numbers.
        if (&page != pages.data() && !printer.newPage())
            return false;
        painter.save();
        // At 1200 dots an inch one point is 16.7 dots. The scale is undone after the page, or it
        // would multiply from page to page.
        painter.scale(printer.logicalDpiX() / pointsPerInch, printer.logicalDpiY() / pointsPerInch);
        try {
            printout.paintPage(painter, page);
        } catch (...) {
            discard(printer, painter); // a page that cannot be made
            throw;
        }
        painter.restore();
    }
    // Some output is only written when painting ends, so failure is checked once more here.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

double aligned(double start, double spare, PageAlignment alignment)
{
    return start + (alignment == PageAlignment::Far ? spare : alignment == PageAlignment::Centre ? spare / 2 : 0);
}

} // namespace

void printDocument(Printable& document, const QString& title, const ui::Resources& resources, QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageOrientation(document.preferredOrientation());
    if (QPrintDialog(&printer, owner).exec() != QDialog::Accepted)
        return;
    // The paper is read only now, since the dialog may have changed its size or orientation.
    if (!printPages(printer, document.paginate(paperOf(printer)), resources, owner))
        ui::showWarning(owner, resources.string(qbres::PrintingFailed));
}

QRectF Placement::on(const Paper& paper, QSizeF size) const
{
    const QRectF& area = paper.printable;
    // The largest scale at which the whole picture fits, so neither side of the size may be zero.
    const double fit = std::min(area.width() / size.width(), area.height() / size.height());
    // A custom percentage is not held to the paper: the spare room may be negative, and a centred
    // picture then overhangs equally on both sides.
    size *= mode == PrintMode::FullPage ? fit : mode == PrintMode::Custom ? percent / 100.0 : std::min(fit, 1.0);
    return {QPointF(aligned(area.left(), area.width() - size.width(), horizontal),
                    aligned(area.top(), area.height() - size.height(), vertical)),
            size};
}

QPageLayout::Orientation Placement::orientationFor(QSizeF size) const
{
    // On A4, 595 points wide, a picture of 700 x 500 is turned to landscape and one of 500 x 300
    // stays upright, unless it is to fill the page.
    const bool needsWidth = mode == PrintMode::FullPage || size.width() > defaultPaperSize().width();
    return needsWidth && size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF defaultPaperSize()
{
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize::size(letter ? QPageSize::Letter : QPageSize::A4, QPageSize::Point);
}

} // namespace glancer::display
