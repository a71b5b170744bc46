#include "readers/amipro/formatter.h"

#include "readers/amipro/markup.h"

namespace glancer::amipro {

namespace {

constexpr AttributeBit attributeBits[] = {Bold, Italic, Underline, StrikeOut};

struct Symbol {
    char character = 0;
    /// 0 keeps the font.
    int16_t points = 0;
};

constexpr Symbol symbols[] = {
    {},           {},           {},          {},           {},           {},           {},
    {},           {'\xD8', 12}, {},          {'\x71', 12}, {'\x72', 12}, {'\xFE', 12}, {'\xFD', 12},
    {'\xD8', 12}, {'\xD8', 12}, {'\x9F', 6}, {'\x9F', 14}, {'\x6E', 6},  {'\x6E', 8},  {'\xA8', 8},
    {'\x77', 13}, {'\x77', 17}, {'\xA1', 8}, {'\xA1', 12}, {'\xFC', 12},
};

Alignment alignmentOf(uint32_t flags)
{
    constexpr uint32_t anyAlignment = 1 | 2 | 4 | 8;
    return flags & anyAlignment ? Alignment(std::countr_zero(flags)) : Alignment::Left;
}

} // namespace

Formatter::Formatter(const Sections& sections, const FontNumberer& fontNumber, CodeQueue& out)
    : m_sections(sections)
    , m_fontNumber(fontNumber)
    , m_out(out)
{
}

void Formatter::applyStyle(std::string_view name)
{
    const Style* named = findNamed(m_sections.styles, name);
    const bool first = !std::exchange(m_applied, named ? named : findNamed(m_sections.styles, bodyTextStyle));
    const Style previous = std::exchange(m_style, *m_applied);
    if (previous.list && previous.list->continues)
        m_listLevel = previous.list->level;

    m_character.faceChange.reset();
    m_out.font(m_style.font);
    setColor(m_style.color);
    // The end of a paragraph has turned them off, so they are due even when the style stays.
    for (const AttributeBit bit : attributeBits) {
        if (m_style.attributes & bit)
            setAttribute(bit, true);
    }
    if (first || m_style.spaceAbove != previous.spaceAbove || m_style.spaceBelow != previous.spaceBelow)
        m_out.paragraphSpacing(m_style.spaceAbove, m_style.spaceBelow);
    if (first || m_style.lineSpacing != previous.lineSpacing)
        m_out.lineSpacing(m_style.lineSpacing);
    if (std::exchange(m_formatChanged, false) || first || m_style.alignmentFlags != previous.alignmentFlags
        || m_style.indents != previous.indents)
        writeFormat();
}

void Formatter::setAttribute(AttributeBit bit, bool on)
{
    m_out.attribute(bit, on);
    m_character.attributes = uint8_t(on ? m_character.attributes | bit : m_character.attributes & ~bit);
}

void Formatter::clearAttributes()
{
    for (const AttributeBit bit : attributeBits) {
        if (hasAttribute(bit))
            setAttribute(bit, false);
    }
}

void Formatter::setColor(uint32_t color)
{
    if (std::exchange(m_character.color, {}))
        m_out.defaultColor();
    if (color != 0) {
        m_out.color(color);
        m_character.color = color;
    }
}

void Formatter::changeFace(std::optional<int> points, std::string_view face, std::optional<uint32_t> color)
{
    setColor(color.value_or(0));
    Font font{m_style.font.number, toWord(points.value_or(m_style.font.points))};
    if (!face.empty() && face != m_style.face) {
        if (face != m_face) {
            m_faceNumber = m_fontNumber(face);
            m_face = face;
        }
        font.number = m_faceNumber;
    }
    if (font != currentFont())
        m_out.font(font);
    m_character.faceChange = font;
}

void Formatter::revertFace()
{
    if (currentFont() != m_style.font)
        m_out.font(m_style.font);
    m_character.faceChange.reset();
    setColor(m_style.color);
    if (m_style.color == 0)
        m_out.color(0);
}

void Formatter::writeSymbol(size_t index)
{
    if (index >= std::size(symbols))
        return;
    const Symbol& symbol = symbols[index];
    const int16_t number = m_fontNumber(symbolFace);
    if (symbol.points != 0)
        m_out.font({number, symbol.points});
    m_out.text({&symbol.character, 1});
    m_out.font(currentFont());
}

void Formatter::setAlignment(uint32_t flags)
{
    if (std::exchange(m_style.alignmentFlags, flags) != flags)
        m_formatPending = m_formatChanged = true;
}

void Formatter::setIndents(Indents indents)
{
    m_style.indents = indents;
    m_formatPending = m_formatChanged = true;
}

void Formatter::setLineSpacing(LineSpacing spacing)
{
    m_style.lineSpacing = spacing;
    m_out.lineSpacing(spacing);
}

void Formatter::writeFormat()
{
    m_out.paragraphFormat(m_style.indents, alignmentOf(m_style.alignmentFlags));
    m_formatPending = false;
}

void Formatter::writePendingFormat()
{
    if (m_formatPending)
        writeFormat();
}

void Formatter::writeHangingTabs()
{
    Ruler ruler{{TabKind::Left, m_style.indents.left}};
    std::ranges::copy_if(m_style.usesOwnTabs ? m_style.tabs : m_ruler, std::back_inserter(ruler),
                         [&](const TabStop& tab) { return tab.position > m_style.indents.left; });
    m_out.tabs(ruler);
}

void Formatter::writeListNumber()
{
    constexpr std::string_view bullet = "\x95";
    const ListFormat& list = *m_style.list;
    if (m_style.hanging)
        writeHangingTabs();
    if (list.bullet)
        return m_out.text(bullet);

    int& next = m_nextNumbers[m_applied];
    if (next == 0 || !list.continues || m_listLevel < list.level)
        next = 1;
    m_out.text(std::to_string(next++));
    m_out.text(list.suffix);
}

Formatter::Character Formatter::suspend()
{
    const Character character = m_character;
    setColor(0);
    m_formatPending = false;
    return character;
}

void Formatter::resume(const Character& character)
{
    setColor(character.color.value_or(0));
    m_character.faceChange = character.faceChange;
    // Bits that the other text left on are still to be turned off.
    m_character.attributes |= character.attributes;
}

void Formatter::restateFaceChange()
{
    if (m_character.faceChange)
        m_out.font(*m_character.faceChange);
}

} // namespace glancer::amipro
