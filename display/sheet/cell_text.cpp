/*
 * Lays out a cell's text once, in the constructor, and paints it later from the stored area, left
 * end and narrowing. The cells are settled first, then their area; after that the text is wrapped,
 * filled, or set on one line that may spill and then be squeezed. These steps rewrite the same
 * members, so their order matters. The attributes are held by reference and must outlive the
 * object.
 */
#include "display/sheet/cell_text.h"

#include "display/fonts.h"
#include "platform/text.h"

#include <QFontMetricsF>

namespace glancer::display::sheet {

namespace {

using namespace sheet_align;

constexpr int padding = 2;
// The least share of its natural width to which a number is narrowed before marks replace it.
constexpr double narrowest = 0.6;
constexpr int largestPoints = 409;

QString familyOf(const SheetFont& font)
{
    enum Family { Roman = 1, Modern = 3 };
    return familyFor(fieldText(font.name), font.family == Roman    ? serifFamily
                                           : font.family == Modern ? fixedFamily
                                                                   : sansFamily);
}

/// How much of the spare room goes before the text.
double shareBefore(uint8_t alignment)
{
    const int horizontal = alignment & horizontalMask;
    return horizontal == right ? 1 : horizontal == centre ? 0.5 : 0;
}

// How much of the spare height goes above the text; whatever is neither top nor middle sits at the
// bottom.
double shareAbove(uint8_t alignment)
{
    const int vertical = alignment & verticalMask;
    return vertical == top ? 0 : vertical == middle ? 0.5 : 1;
}

QRect inside(const QRect& box)
{
    // The right and the bottom give up one pixel more, for the gridline: a box 50 wide leaves 45.
    return box.adjusted(padding, 0, -padding - 1, -1);
}

bool isFree(const Sheet& sheet, int row, int column)
{
    const Cell* cell = sheet.find(row, column);
    // A cell that exists without text is free too. Columns beyond the sheet are not, which stops a
    // spill at its edges.
    return column >= 0 && column < sheet_reader::columnCount && (!cell || cell->text.empty());
}

} // namespace

QString decoded(std::string_view text)
{
    QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
    result.remove('\r');
    // Control characters are replaced one for one, so a tab becomes a space and the length stays.
    for (QChar& character : result) {
        if (character != '\n' && character.category() == QChar::Other_Control)
            character = ' ';
    }
    return result;
}

QFont fontOf(const SheetFont& own, const Sheet& sheet)
{
    // A font without a size is passed over as a whole: its bold or italic does not carry over to
    // the sheet's font.
    const SheetFont& font = own.present && own.points > 0 ? own : sheet.layout().font;
    QFont result(familyOf(font));
    // A point is 20 twips. At 15 twips to the pixel, 12 points would be 240 twips, or 16 pixels.
    result.setPixelSize(qRound(std::min<int>(font.points, largestPoints) * 20.0 / twipsPerPixel));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    // The columns were made for the font's true widths, which full hinting would round.
    result.setHintingPreference(QFont::PreferVerticalHinting);
    result.setKerning(false);
    return result;
}

void paintTextBox(QPainter& painter, const QRect& box, const QString& text, const CellAttributes& attributes)
{
    const double before = shareBefore(attributes.alignment);
    // The text may run over the padding; the clip to the box below is what limits it.
    const int flags = (before == 0   ? Qt::AlignLeft
                       : before == 1 ? Qt::AlignRight
                                     : Qt::AlignHCenter)
                      | (attributes.alignment & wrap ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    QRectF lines = inside(box);
    // A text that is too tall keeps its beginning in sight.
    const double spare = lines.height() - painter.boundingRect(lines, flags, text).height();
    lines.translate(0, std::round(std::max(spare, 0.0) * shareAbove(attributes.alignment)));
    // The narrower clip stays on the painter, so callers wrap this in save() and restore().
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(toQt(attributes.textColor));
    painter.drawText(lines, flags, text);
}

CellText::CellText(const Sheet& sheet, const Grid& grid, int row, const Cell& cell, const QFont& font)
    : m_attributes(sheet.attributes(cell))
    , m_font(font)
    , m_text(decoded(cell.text))
    , m_cells(cell.column, row, 1, 1)
{
    const uint8_t alignment = m_attributes.alignment;
    // Has to come before the area is computed, since it widens the cells.
    if (alignment & across)
        centreAcross(sheet);
    m_area = grid.areaOf(m_cells);
    // Filling takes precedence over wrapping, and a number is never broken into lines.
    m_wraps = alignment & wrap && !(alignment & fill) && !isValue();
    if (m_wraps)
        return;

    m_text.replace('\n', ' ');
    // A fill of the cell's own repeats one character inside the text; without one, the whole text
    // is repeated.
    if (const CellFill* own = alignment & fill ? sheet.fillOf(row, cell.column) : nullptr) {
        fillAround(*own, cell.text);
        return;
    }
    if (alignment & fill) {
        fillWith(m_text);
        return;
    }
    const double width = QFontMetricsF(m_font).horizontalAdvance(m_text);
    // A text wider than the room makes the difference negative: 65 in a room of 45, aligned right,
    // begins 20 to the left of it. spill() reads the overflow from that.
    m_left = inside(m_area).left() + (inside(m_area).width() - width) * shareBefore(alignment);
    if (alignment & (sheet_align::spill | across))
        spill(sheet, grid, width);
    // Comes after the spill, which may have widened the area enough for the number.
    if (isValue() && width > inside(m_area).width())
        squeeze(width);
}

/// Lotus lets its numbers spill like labels, and Excel may be told to wrap them: those are known by their looks.
bool CellText::isValue() const
{
    if (!(m_attributes.alignment & (sheet_align::spill | wrap | across)))
        return true;
    // Aligned right, "12.50" is a value and "12 kg" is not.
    return (m_attributes.alignment & horizontalMask) == right
           && std::ranges::any_of(m_text, [](QChar c) { return c.isDigit(); })
           && std::ranges::none_of(m_text, [](QChar c) { return c.isLetter(); });
}

void CellText::centreAcross(const Sheet& sheet)
{
    // Takes in empty cells to the right that carry the same mark; a cell that the sheet does not
    // hold ends the run.
    while (const Cell* next = sheet.find(m_cells.top(), m_cells.right() + 1)) {
        if (!next->text.empty() || !(sheet.attributes(*next).alignment & across))
            break;
        m_cells.setRight(next->column);
    }
}

/// What finds no room on the left goes to the right, so that a label's beginning is never lost.
void CellText::spill(const Sheet& sheet, const Grid& grid, double width)
{
    const int row = m_cells.top();
    while (m_left < grid.columns.start(m_cells.left()) && isFree(sheet, row, m_cells.left() - 1))
        m_cells.adjust(-1, 0, 0, 0);
    // A number keeps its place and is left to squeeze(). A label 80 wide, centred in a column from
    // 50 to 100, would begin at 34.5; with no free cell on the left it begins at 51, ends at 131
    // and goes on to the right.
    if (!isValue()) {
        m_left = std::max<double>(m_left, grid.columns.start(m_cells.left()) + 1);
        while (m_left + width > grid.columns.end(m_cells.right()) && isFree(sheet, row, m_cells.right() + 1))
            m_cells.adjust(0, 0, 1, 0);
    }
    m_area = grid.areaOf(m_cells);
}

/// The padding gives way first.
void CellText::squeeze(double width)
{
    // A trailing blank already keeps the digits off the edge, so no padding is taken then.
    const double room = m_area.width() - (m_text.endsWith(' ') ? 0 : padding);
    m_left = m_area.left() + std::max(room - width, 0.0);
    // For a width of 100, a room of 48 gives marks and one of 80 narrows to 0.8. At 99 nothing
    // changes, as one pixel too many is let pass.
    if (room < narrowest * width)
        fillWith("#");
    else if (width > room + 1)
        m_narrowing = room / width;
}

void CellText::fillWith(const QString& text)
{
    // Counting at least a pixel for each character bounds the repeats even where the font reports
    // no width; the 1.0 below keeps an empty text from dividing by zero.
    const double width = std::max(QFontMetricsF(m_font).horizontalAdvance(text), double(text.size()));
    m_text = text.repeated(std::max(qRound(m_area.width() / std::max(width, 1.0)), 1));
    m_left = m_area.left();
}

/// The character goes where the text says, as often as it fits beside the rest, which keeps to the right of the room
/// as numbers do; a number that leaves no room for it is too wide for its cell.
void CellText::fillAround(const CellFill& fill, std::string_view text)
{
    const QFontMetricsF metrics(m_font);
    const QString character = decoded(fill.character);
    const double width = metrics.horizontalAdvance(m_text);
    const double room = inside(m_area).width() - width;
    const double step = metrics.horizontalAdvance(character);
    // A room of 31 and a step of 8 give 3 characters; the 7 pixels left over go before the text.
    const int count = step > 0 ? std::max(int(room / step), 0) : 0;
    // The place counts bytes of UTF-8, so the part before it is decoded to find the index: after
    // "€ " it is 4 in bytes and 2 here. A place beyond the end makes substr throw.
    m_text.insert(decoded(text.substr(0, fill.at)).size(), character.repeated(count));
    m_left = inside(m_area).left() + std::max(room - count * step, 0.0);
    // Nothing was inserted in this case, so the width measured above still holds.
    if (room < 0 && isValue())
        squeeze(width);
}

QRect CellText::letterArea() const
{
    // These texts have no single left end to measure from.
    if (m_wraps || m_attributes.alignment & fill)
        return m_area;
    const qsizetype first = std::ranges::find_if(m_text, [](QChar c) { return c != ' '; }) - m_text.begin();
    qsizetype end = m_text.size();
    while (end > first && m_text[end - 1] == ' ')
        --end;
    if (first == end)
        return {};
    const QFontMetricsF metrics(m_font);
    // Distances from the left end shrink with the narrowing, just as paint() scales them.
    const double left = m_left + metrics.horizontalAdvance(m_text.left(first)) * m_narrowing;
    const double right = m_left + metrics.horizontalAdvance(m_text.left(end)) * m_narrowing;
    // The corners of a QRect are inclusive, hence the -1: letters from 10.4 to 20.2 cover pixels
    // 10 to 20.
    return QRect(QPoint(int(std::floor(left)), m_area.top()), QPoint(int(std::ceil(right)) - 1, m_area.bottom()))
           & m_area;
}

void CellText::paint(QPainter& painter) const
{
    painter.save();
    painter.setFont(m_font);
    if (m_wraps) {
        paintTextBox(painter, m_area, m_text, m_attributes);
    } else {
        const QFontMetricsF metrics(m_font);
        const QRectF room = inside(m_area);
        // In a low row the tails of the letters give way before their heads do.
        const double baseline =
            std::max(metrics.ascent() + (room.height() - metrics.height()) * shareAbove(m_attributes.alignment),
                     std::min(metrics.capHeight() + 1, room.height()));
        painter.setClipRect(m_area, Qt::IntersectClip);
        // Moving the origin to the start of the text before scaling keeps its left end in place;
        // only the letters get narrower.
        painter.translate(std::round(m_left), std::round(room.top() + baseline));
        painter.scale(m_narrowing, 1);
        painter.setPen(toQt(m_attributes.textColor));
        painter.drawText(QPointF(), m_text);
    }
    painter.restore();
}

} // namespace glancer::display::sheet
