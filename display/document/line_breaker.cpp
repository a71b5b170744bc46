/*
 * Breaks a paragraph into lines greedily. breakIntoLines flattens the pieces into one entry per
 * character, and LineBreaker::run then repeatedly measures how many fit, cuts them off and builds
 * a line from them. The entries are shared and changed on the way: fit writes the widths of the
 * tabs it passes and makeLine adds them up, so for each line fit must run first. Lines stack
 * downwards from the space above, and character offsets run on from one line to the next.
 */
#include "display/document/line_breaker.h"

#include <algorithm>
#include <cmath>

namespace glancer::document {

namespace {

constexpr double defaultTabWidth = 720;
/// Indents give way before a line gets narrower than this.
constexpr double narrowestLine = 1440;

struct Character {
    QChar value;
    float advance;
    const Piece* piece;

    bool isBlank() const { return value == ' '; }
    bool isTab() const { return value == '\t'; }
    // A piece without a face may be followed by a break, just as a blank or hyphen may. A tab may
    // not.
    bool mayEndLine() const { return isBlank() || value == '-' || !piece->face; }
};

using Characters = std::span<Character>;

double widthOf(Characters characters)
{
    double width = 0;
    for (const Character& character : characters)
        width += character.advance;
    return width;
}

double spacingFactor(LineSpacing spacing)
{
    return spacing == LineSpacing::Double ? 2 : spacing == LineSpacing::OneAndAHalf ? 1.5 : 1;
}

class LineBreaker {
public:
    LineBreaker(const ParagraphFormat& format, const Typeface& emptyFace, double width)
        : m_format(format)
        , m_emptyFace(emptyFace)
        , m_width(width)
    {
        // The indents share only what the width has beyond narrowestLine. With a width of 5000
        // that is 3560: a left indent of 3000 stands, a right one of 1000 shrinks to 560, and 1440
        // remains for text. A width below 1440 leaves no indents at all.
        const double spare = std::max(width - narrowestLine, 0.0);
        m_left = std::clamp<double>(format.indents.left, 0, spare);
        m_right = width - std::clamp<double>(format.indents.right, 0, spare - m_left);
        m_firstLeft = std::clamp<double>(m_left + format.indents.firstLine, 0, spare - (width - m_right));
    }

    Box run(Characters rest, qsizetype offset) const;

private:
    size_t fit(Characters rest, double left) const;
    TabStop tabAfter(double x) const;
    double tabWidth(double x, Characters following) const;
    Line makeLine(Characters characters, qsizetype offset, double left, bool last) const;
    void setHeight(Line& line) const;

    const ParagraphFormat& m_format;
    const Typeface& m_emptyFace;
    double m_width;
    double m_firstLeft;
    double m_left;
    double m_right;
};

Box LineBreaker::run(Characters rest, qsizetype offset) const
{
    Box box{m_width, std::max<double>(m_format.spaceAbove, 0)};
    // The body runs once even for an empty paragraph, which so gets one line with a height. For
    // anything else fit returns at least 1, so the loop ends.
    do {
        const double left = box.lines.empty() ? m_firstLeft : m_left;
        const size_t count = fit(rest, left);
        Line line = makeLine(rest.first(count), offset, left, count == rest.size());
        setHeight(line);
        line.rect.moveTop(box.height);
        box.height = line.rect.bottom();
        offset = line.end;
        box.lines.push_back(std::move(line));
        rest = rest.subspan(count);
    } while (!rest.empty());
    box.height += std::max(m_format.spaceBelow, 0);
    return box;
}

/// How many characters the line takes. It gives the tabs among them their widths.
size_t LineBreaker::fit(Characters rest, double left) const
{
    // Advances are floats, so a sum that should end exactly on the right edge, as after a right
    // tab, may come out a little beyond it.
    constexpr double slack = 1;
    double x = left;
    size_t lastBreak = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        Character& character = rest[i];
        // A tab's width depends on where it starts. One measured beyond the break is measured
        // again when the next line reaches it.
        if (character.isTab())
            character.advance = float(tabWidth(x, rest.subspan(i + 1)));
        x += character.advance;
        // Blanks may hang over the edge, and the first character is taken however wide it is. With
        // room for four characters, "ab cd" overflows at the d, and lastBreak is 3, so the line
        // takes "ab ". Without an earlier break the word is cut at i; a piece without a face moves
        // down alone.
        if (x > m_right + slack && i > 0 && !character.isBlank())
            return lastBreak > 0 && character.piece->face ? lastBreak : i;
        if (character.mayEndLine())
            lastBreak = i + 1;
    }
    return rest.size();
}

TabStop LineBreaker::tabAfter(double x) const
{
    // Finds the nearest stop only because the tabs are sorted by position, as
    // StoryBuilder::readTabs leaves them.
    const auto own = std::ranges::find_if(m_format.tabs, [&](const TabStop& tab) { return tab.position > x; });
    // A hanging indent is a stop of its own.
    if (x < m_left && (own == m_format.tabs.end() || own->position > m_left))
        return {TabKind::Left, int16_t(m_left)};
    return own != m_format.tabs.end() ? *own : TabStop{};
}

double LineBreaker::tabWidth(double x, Characters following) const
{
    const TabStop tab = tabAfter(x);
    // No stop lies ahead, so the next multiple of defaultTabWidth serves: from 1000 the tab is 440
    // wide and ends at 1440.
    if (tab.position <= x)
        return defaultTabWidth - std::fmod(x, defaultTabWidth);
    if (tab.kind == TabKind::Left)
        return tab.position - x;

    const auto end = std::ranges::find_if(following, [&](const Character& character) {
        return character.isTab() || (tab.kind == TabKind::Decimal && character.value == '.');
    });
    const double before = widthOf({following.begin(), end}) / (tab.kind == TabKind::Center ? 2 : 1);
    // For a right tab at 4000 with x at 1000 and 600 of text after it, the tab is 2400 wide and
    // the text ends at 4000. A stop beyond the right edge is drawn back to it, and text too wide
    // for the gap leaves the tab no width.
    return std::max(std::min<double>(tab.position, m_right) - x - before, 0.0);
}

Line LineBreaker::makeLine(Characters characters, qsizetype offset, double left, bool last) const
{
    Characters inked = characters;
    while (!inked.empty() && inked.back().isBlank())
        inked = inked.first(inked.size() - 1);
    // Trailing blanks are left out, or they would push right-aligned and centred text off its
    // place.
    const double spare = std::max(m_right - left - widthOf(inked), 0.0);

    // Only the blanks after the last tab stretch, so that the tabs keep their stops.
    size_t stretchFrom = inked.size();
    while (stretchFrom > 0 && !inked[stretchFrom - 1].isTab())
        --stretchFrom;
    const auto blanks = std::ranges::count_if(inked.subspan(stretchFrom), &Character::isBlank);
    const double stretch =
        m_format.alignment == Alignment::Justified && !last && blanks > 0 ? spare / double(blanks) : 0;
    if (m_format.alignment == Alignment::Right || m_format.alignment == Alignment::Center)
        left += m_format.alignment == Alignment::Right ? spare : spare / 2;

    // The end counts the trailing blanks even where they are not shown, since run takes the next
    // line's offset from it.
    Line line{.rect = {0, 0, m_width, 0}, .start = offset, .end = offset + std::ssize(characters)};
    const Characters shown = last ? characters : inked;
    for (size_t i = 0, end = 0; i < shown.size(); i = end) {
        const Piece& whole = *shown[i].piece;
        while (end < shown.size() && shown[end].piece == &whole)
            ++end;
        Piece piece = whole;
        piece.offset = offset + qsizetype(i);
        // Both offsets count characters in the same numbering, so their difference is where the
        // line's part begins within the whole piece.
        piece.text = whole.text.mid(piece.offset - whole.offset, qsizetype(end - i));
        piece.x = left;
        piece.stretch = i >= stretchFrom ? stretch : 0;
        piece.width = widthOf(shown.subspan(i, end - i)) + piece.stretch * double(piece.text.count(' '));
        left += piece.width;
        line.pieces.push_back(std::move(piece));
    }
    return line;
}

void LineBreaker::setHeight(Line& line) const
{
    double ascent = 0;
    double descent = 0;
    for (const Piece& piece : line.pieces) {
        line.ascent = std::max(line.ascent, piece.pictureHeight);
        if (piece.face) {
            ascent = std::max(ascent, piece.face->ascent());
            descent = std::max(descent, piece.face->descent());
        }
    }
    // Nothing on the line has a face with a descent, as when it is empty or holds only pictures,
    // so the face for empty paragraphs sets the height.
    if (descent == 0) {
        ascent = m_emptyFace.ascent();
        descent = m_emptyFace.descent();
    }
    line.ascent = std::max(line.ascent, ascent);
    // Wider spacing grows with the text and not with pictures. Ascent 200 and descent 50 at double
    // spacing give 500; with a picture 1000 high they give 1000 + 50 + 250 = 1300.
    line.rect.setHeight(line.ascent + descent + (spacingFactor(m_format.lineSpacing) - 1) * (ascent + descent));
}

} // namespace

Box breakIntoLines(const std::vector<Piece>& pieces, const ParagraphFormat& format, const Typeface& emptyFace,
                   qsizetype offset, double width)
{
    // Each entry points into pieces, which must stay unchanged until the lines are built.
    std::vector<Character> characters;
    for (const Piece& piece : pieces) {
        for (const QChar value : piece.text)
            characters.push_back({value, float(piece.advance(value)), &piece});
    }
    return LineBreaker(format, emptyFace, width).run(characters, offset);
}

} // namespace glancer::document
