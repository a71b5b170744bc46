/*
 * Arranges set boxes on pages and answers where a character is and which one is at a point. Both
 * ways of building a layout have a Typesetter turn the document into boxes, then hand the pages
 * and the collected text to the constructor, which places the pages below one another. Positions
 * go from layout to page to box to line, and each lookup subtracts or adds these origins in turn.
 */
#include "display/document/layout.h"

#include "display/document/paginator.h"

#include <cmath>

namespace glancer::document {

namespace {

constexpr double tallestWrappedPicture = 14400;

// The distance from a value to a range, 0 inside it: both 5 and 25 are 5 away from 10 to 20.
double gap(double value, double from, double to)
{
    return std::max({from - value, value - to, 0.0});
}

} // namespace

Layout::Layout(Materials& materials, bool showPictures, std::vector<Page> pages, QString text)
    : m_materials(&materials)
    , m_showPictures(showPictures)
    , m_pages(std::move(pages))
    , m_text(std::move(text))
    , m_size(0, 0)
{
    // The widest page must be known before the pages are placed, because each is centered in that
    // width.
    for (const Page& page : m_pages)
        m_size.setWidth(std::max(m_size.width(), page.rect.width() + 2 * border));
    for (Page& page : m_pages) {
        // The height so far is the bottom of the page before: two pages 1000 high start at 180 and
        // 1360, and the whole is 2540 high.
        page.rect.moveTo((m_size.width() - page.rect.width()) / 2, m_size.height() + border);
        m_size.setHeight(page.rect.bottom());
    }
    m_size.rheight() += border;
}

Layout Layout::onPages(Materials& materials, const ViewerOptions& options)
{
    Typesetter typesetter(materials, options.wpShowPictures);
    std::vector<Page> pages = paginate(materials, typesetter, options);
    // The text is asked for after paginate has run, since setting the document is what fills it.
    return {materials, options.wpShowPictures != 0, std::move(pages), typesetter.text()};
}

Layout Layout::wrapped(Materials& materials, const ViewerOptions& options, double width)
{
    Typesetter typesetter(materials, options.wpShowPictures);
    // However narrow the window, some positive width is left for the text.
    const QSizeF room(std::max(width - 2 * border, border), tallestWrappedPicture);
    std::vector<Page> pages(1);
    Page& page = pages.front();
    const auto place = [&](Box box) {
        // The page's height so far is where the next box goes, and the page grows to hold it.
        const double top = page.rect.height();
        page.rect.setSize({std::max(page.rect.width(), box.width), top + box.height});
        page.boxes.push_back({{0, top}, std::move(box)});
    };
    // Columns, page setups and margin texts mean nothing on an endless page and are passed over; a
    // break leaves only a gap.
    for (const Block& block : materials.document.body) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block.content)) {
            place(typesetter.paragraph(*paragraph, room));
        } else if (const auto* table = std::get_if<Table>(&block.content)) {
            // Each row is a box of its own, so that paintPage can skip the rows outside the
            // window.
            for (Box& row : typesetter.rows(*table, room, options.wpScaleTables))
                place(std::move(row));
        } else if (std::holds_alternative<Break>(block.content)) {
            place({.height = breakGap});
        }
    }
    return {materials, options.wpShowPictures != 0, std::move(pages), typesetter.text()};
}

size_t Layout::pageAt(double y) const
{
    // The binary search needs the pages in order of their bottoms, as the constructor places them.
    // A height between two pages gives the lower one, and one below the last gives the last.
    const auto below = std::ranges::partition_point(m_pages, [&](const Page& page) { return page.rect.bottom() < y; });
    return std::min(size_t(below - m_pages.begin()), m_pages.size() - 1);
}

qsizetype Layout::offsetAt(QPointF point) const
{
    const Page& page = m_pages[pageAt(point.y())];
    qsizetype offset = 0;
    // Columns and cells stand side by side, so being beside a line weighs more than being above or below it.
    constexpr double sidewaysWeight = 4;
    double least = INFINITY;
    for (const auto& [origin, box] : page.boxes) {
        const QPointF inBox = point - page.rect.topLeft() - origin;
        // No line can be nearer than its box is vertically, so a box farther off than the best
        // line is skipped.
        if (gap(inBox.y(), 0, box.height) > least)
            continue;
        for (const Line& line : box.lines) {
            const double distance = gap(inBox.y(), line.rect.top(), line.rect.bottom())
                                    + sidewaysWeight * gap(inBox.x(), line.rect.left(), line.rect.right());
            if (distance < least) {
                least = distance;
                // Below the line, its end is meant, whatever the x.
                offset = inBox.y() > line.rect.bottom() ? line.end : line.offsetAt(inBox.x());
            }
        }
    }
    return offset;
}

QRectF Layout::placeOf(qsizetype offset) const
{
    QRectF place;
    qsizetype nearest = -1;
    for (const Page& page : m_pages) {
        for (const auto& [origin, box] : page.boxes) {
            for (const Line& line : box.lines) {
                // Looks for the last line that starts at or before the offset; of several with the
                // same start, the first one found stays.
                if (line.start > offset || line.start <= nearest)
                    continue;
                nearest = line.start;
                // An offset past the line's end, between this line and the next, gives the line's
                // left side, since xOf(0) adds no advances.
                place = QRectF(line.xOf(offset <= line.end ? offset : 0), line.rect.top(), border, line.rect.height())
                            .translated(page.rect.topLeft() + origin);
            }
        }
    }
    return place;
}

void Layout::paintPage(QPainter& painter, size_t index, const QRectF& visible, const Selection& selection) const
{
    const auto paintBox = [&](const Box& box, QPointF origin, const Selection& selected) {
        if (origin.y() > visible.bottom() || origin.y() + box.height < visible.top())
            return;
        painter.save();
        painter.translate(origin);
        box.paint(painter, visible.translated(-origin), selected);
        painter.restore();
    };

    const Page& page = m_pages[index];
    for (const auto& [story, rect] : page.marginTexts) {
        if (!story || !rect.intersects(visible))
            continue;
        // Set afresh for each page, because the text may contain the page number. Its own
        // typesetter keeps it out of the document's text, so it has no offsets and gets no
        // selection.
        Typesetter typesetter(*m_materials, m_showPictures);
        typesetter.setPage(int(index) + 1);
        // What does not fit the rectangle's height is cut off, though takeTop leaves at least one
        // line.
        paintBox(typesetter.marginText(*story, rect.size()).takeTop(rect.height()), rect.topLeft(), {});
    }
    for (const auto& [origin, box] : page.boxes)
        paintBox(box, origin, selection);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(page.rules.data(), int(page.rules.size()));
}

} // namespace glancer::document
