/*
 * Measures, joins, splits and paints lines that have already been set. A box's lines and cells
 * count from its top left corner, and a line's pieces from the line's left side, so moving a box's
 * content means translating rectangles only. Line turns character offsets into positions and back
 * by adding up the advances of its pieces, and the selection is painted from the same sums.
 */
#include "display/document/box.h"

#include <algorithm>

namespace glancer::document {

namespace {

// A width of 0 makes a cosmetic pen, one pixel wide however the painter is scaled.
const QPen gridPen(QColor(0xA0, 0xA0, 0xA0), 0);

void paintPicture(QPainter& painter, const Piece& piece, QPointF baseline)
{
    const QRectF target(baseline - QPointF(0, piece.pictureHeight), QSizeF(piece.width, piece.pictureHeight));
    if (piece.picture && piece.picture->paint(painter, target))
        return;
    // A crossed frame marks the place of a picture that is not shown or cannot be painted.
    painter.setPen(gridPen);
    painter.drawRect(target);
    painter.drawLine(target.topLeft(), target.bottomRight());
    painter.drawLine(target.bottomLeft(), target.topRight());
}

void paintText(QPainter& painter, const Piece& piece, QPointF baseline)
{
    QFont font = piece.face->font();
    // The same stretch that Piece::advance adds to a blank, so that the drawn text agrees with the
    // offsets that xOf and offsetAt work out.
    if (piece.stretch > 0)
        font.setWordSpacing(piece.stretch);
    painter.setFont(font);
    painter.setPen(QColor(piece.color));
    painter.drawText(baseline, piece.text);
}

void paintSelection(QPainter& painter, const Line& line, const Selection& selection)
{
    // An empty line has start equal to end, and must pass when the selection begins on it: at 7, a
    // selection from 7 to 9 marks it, while one from 5 to 7 does not.
    if (selection.from >= selection.to || selection.from > line.end || selection.to <= line.start)
        return;
    QRectF area = line.rect;
    area.setLeft(line.xOf(selection.from));
    area.setRight(line.xOf(selection.to));
    if (line.start == line.end)
        area.setWidth(line.ascent / 4);
    painter.fillRect(area, selection.color);
}

} // namespace

double Piece::advance(QChar character) const
{
    return face ? face->advance(character) + (character == ' ' ? stretch : 0) : width;
}

// An offset outside the line gives the nearer end of its text, which lets paintSelection pass a
// selection that spans several lines. Pieces must adjoin, since only the first one's x is used.
double Line::xOf(qsizetype offset) const
{
    double x = pieces.empty() ? 0 : pieces.front().x;
    for (const Piece& piece : pieces) {
        for (qsizetype i = 0; i < piece.text.size() && piece.offset + i < offset; ++i)
            x += piece.advance(piece.text[i]);
    }
    return rect.left() + x;
}

qsizetype Line::offsetAt(double x) const
{
    for (const Piece& piece : pieces) {
        double left = rect.left() + piece.x;
        for (qsizetype i = 0; i < piece.text.size(); ++i) {
            const double advance = piece.advance(piece.text[i]);
            // The nearer edge of a character wins: with its left at 100 and an advance of 60, 129
            // gives the offset before it and 130 the one after.
            if (x < left + advance / 2)
                return piece.offset + i;
            left += advance;
        }
    }
    return end;
}

void Box::add(Box other, QPointF at)
{
    for (Line& line : other.lines) {
        line.rect.translate(at);
        lines.push_back(std::move(line));
    }
    for (const QRectF& cell : other.cells)
        cells.push_back(cell.translated(at));
    width = std::max(width, at.x() + other.width);
    height = std::max(height, at.y() + other.height);
}

// Lines may stand side by side, as in a table row, so the first in the list need not end first.
double Box::firstLineBottom() const
{
    double bottom = lines.empty() ? height : lines.front().rect.bottom();
    for (const Line& line : lines)
        bottom = std::min(bottom, line.rect.bottom());
    return bottom;
}

Box Box::takeTop(double room)
{
    // Raising the room to the first line's bottom makes sure that a line is taken, so repeated
    // calls come to an end.
    room = std::max(room, firstLineBottom());
    const auto rest =
        std::stable_partition(lines.begin(), lines.end(), [&](const Line& line) { return line.rect.bottom() <= room; });
    if (rest == lines.end())
        return std::exchange(*this, {});

    const auto topOf = [](const Line& line) { return line.rect.top(); };
    // With lines at 0-240, 240-480 and 480-720 and a room of 500, two lines go and the cut is 480.
    // The third moves up to 0 and the height falls from 720 to 240.
    const double cut = topOf(*std::ranges::min_element(rest, lines.end(), {}, topOf));
    Box top{width, room, {std::make_move_iterator(lines.begin()), std::make_move_iterator(rest)}};
    lines.erase(lines.begin(), rest);
    for (Line& line : lines)
        line.rect.translate(0, -cut);
    height -= cut;
    // A cell that crosses the cut is divided between both boxes. The height must already be
    // reduced here, because the lower part is clipped to it.
    for (const QRectF& cell : std::exchange(cells, {})) {
        if (cell.top() < cut)
            top.cells.push_back(cell & QRectF(0, 0, width, room));
        if (cell.bottom() > cut)
            cells.push_back(cell.translated(0, -cut) & QRectF(0, 0, width, height));
    }
    return top;
}

void Box::paint(QPainter& painter, const QRectF& visible, const Selection& selection) const
{
    painter.setPen(gridPen);
    painter.drawRects(cells.data(), int(cells.size()));
    for (const Line& line : lines) {
        if (line.rect.bottom() < visible.top() || line.rect.top() > visible.bottom())
            continue;
        // Painted before the pieces, so that the text stays readable on top. A tab has neither
        // face nor picture height, and draws nothing.
        paintSelection(painter, line, selection);
        for (const Piece& piece : line.pieces) {
            const QPointF baseline = line.rect.topLeft() + QPointF(piece.x, line.ascent);
            if (piece.face)
                paintText(painter, piece, baseline);
            else if (piece.pictureHeight > 0)
                paintPicture(painter, piece, baseline);
        }
    }
}

} // namespace glancer::document
