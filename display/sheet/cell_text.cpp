#include "display/sheet/cell_text.h"

#include "codec/charsets.h"
#include "platform/text.h"

#include <QFontMetricsF>

namespace glancer::display::sheet {

namespace {

using namespace sheet_align;

constexpr int padding = 2;
constexpr double narrowest = 0.6;
constexpr int largestPoints = 409;

/// Old names of faces, and the ones of today that have their widths.
constexpr std::pair<std::string_view, const char*> successors[] = {
    {"Courier", "Courier New"}, {"Monaco", "Courier New"},       {"Times", "Times New Roman"},
    {"Tms", "Times New Roman"}, {"MS Serif", "Times New Roman"}, {"New York", "Times New Roman"},
    {"Helv", "Arial"},
};

QStringList familiesOf(const SheetFont& font)
{
    enum Family { Roman = 1, Modern = 3 };
    const std::string_view name = fieldText(font.name);
    for (const auto& [old, successor] : successors) {
        if (startsWithIgnoringCase(name, old))
            return {successor};
    }
    return {decoded(name), font.family == Roman ? "Times New Roman" : font.family == Modern ? "Courier New" : "Arial"};
}

/// How much of the spare room goes before the text.
double shareBefore(uint8_t alignment)
{
    const int horizontal = alignment & horizontalMask;
    return horizontal == right ? 1 : horizontal == centre ? 0.5 : 0;
}

double shareAbove(uint8_t alignment)
{
    const int vertical = alignment & verticalMask;
    return vertical == top ? 0 : vertical == middle ? 0.5 : 1;
}

QRect inside(const QRect& box)
{
    return box.adjusted(padding, 0, -padding - 1, -1);
}

bool isFree(const Sheet& sheet, int row, int column)
{
    const Cell* cell = sheet.find(row, column);
    return column >= 0 && column < sheet_reader::columnCount && (!cell || cell->text.empty());
}

} // namespace

QString decoded(std::string_view text)
{
    QString result;
    result.reserve(qsizetype(text.size()));
    for (const char byte : text) {
        const QChar character = toUnicode(uint8_t(byte));
        if (byte != '\r')
            result += byte == '\n' || character.category() != QChar::Other_Control ? character : QChar(' ');
    }
    return result;
}

QFont fontOf(const SheetFont& own, const Sheet& sheet)
{
    const SheetFont& font = own.present && own.points > 0 ? own : sheet.layout().font;
    QFont result(familiesOf(font));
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
    const int flags = (before == 0   ? Qt::AlignLeft
                       : before == 1 ? Qt::AlignRight
                                     : Qt::AlignHCenter)
                      | (attributes.alignment & wrap ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    QRectF lines = inside(box);
    // A text that is too tall keeps its beginning in sight.
    const double spare = lines.height() - painter.boundingRect(lines, flags, text).height();
    lines.translate(0, std::round(std::max(spare, 0.0) * shareAbove(attributes.alignment)));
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
    if (alignment & across)
        centreAcross(sheet);
    m_clip = m_box = grid.areaOf(m_cells);
    if ((m_wraps = alignment & wrap && !(alignment & fill) && !isValue()))
        return;

    m_text.replace('\n', ' ');
    if (alignment & fill) {
        m_box.adjust(-padding, 0, padding + 1, 0);
        repeat(m_text, m_clip.width());
        return;
    }
    const double width = QFontMetricsF(m_font).horizontalAdvance(m_text);
    if (alignment & (sheet_align::spill | across))
        spill(sheet, grid, width);
    if (const double room = inside(m_clip).width(); width > room && isValue()) {
        m_box = m_clip;
        if (room >= narrowest * width)
            m_narrowing = room / width;
        else
            repeat("#", room);
    }
}

/// Lotus lets its numbers spill like labels, and Excel may be told to wrap them: those are known by their looks.
bool CellText::isValue() const
{
    if (!(m_attributes.alignment & (sheet_align::spill | wrap | across)))
        return true;
    return (m_attributes.alignment & horizontalMask) == right
           && std::ranges::any_of(m_text, [](QChar c) { return c.isDigit(); })
           && std::ranges::none_of(m_text, [](QChar c) { return c.isLetter(); });
}

void CellText::centreAcross(const Sheet& sheet)
{
    while (const Cell* next = sheet.find(m_cells.top(), m_cells.right() + 1)) {
        if (!next->text.empty() || !(sheet.attributes(*next).alignment & across))
            break;
        m_cells.setRight(next->column);
    }
}

void CellText::spill(const Sheet& sheet, const Grid& grid, double width)
{
    const double excess = width - inside(m_box).width();
    const double leftward = excess * shareBefore(m_attributes.alignment), rightward = excess - leftward;
    const int row = m_cells.top();
    while (m_box.left() - grid.columns.start(m_cells.left()) < leftward - padding
           && isFree(sheet, row, m_cells.left() - 1))
        m_cells.adjust(-1, 0, 0, 0);
    while (grid.columns.end(m_cells.right()) - 1 - m_box.right() < rightward - padding
           && isFree(sheet, row, m_cells.right() + 1))
        m_cells.adjust(0, 0, 1, 0);
    m_clip = grid.areaOf(m_cells);
}

void CellText::repeat(const QString& text, double room)
{
    const double width = std::max(QFontMetricsF(m_font).horizontalAdvance(text), 1.0);
    m_text = text.repeated(std::max(qRound(room / width), 1));
}

void CellText::paint(QPainter& painter) const
{
    painter.save();
    painter.setFont(m_font);
    if (m_wraps) {
        paintTextBox(painter, m_box, m_text, m_attributes);
    } else {
        const QFontMetricsF metrics(m_font);
        const QRectF room = inside(m_box);
        const double spare = room.width() - metrics.horizontalAdvance(m_text) * m_narrowing;
        // In a low row the tails of the letters give way before their heads do.
        const double baseline =
            std::max(metrics.ascent() + (room.height() - metrics.height()) * shareAbove(m_attributes.alignment),
                     std::min(metrics.capHeight() + 1, room.height()));
        painter.setClipRect(m_clip, Qt::IntersectClip);
        painter.translate(std::round(room.left() + spare * shareBefore(m_attributes.alignment)),
                          std::round(room.top() + baseline));
        painter.scale(m_narrowing, 1);
        painter.setPen(toQt(m_attributes.textColor));
        painter.drawText(QPointF(), m_text);
    }
    painter.restore();
}

} // namespace glancer::display::sheet
