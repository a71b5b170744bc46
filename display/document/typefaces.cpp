/*
 * Turns character formats into fonts and their measures. Typefaces makes a Typeface when a format
 * first needs it and hands out references, which stay valid as long as the collection, since a
 * std::map does not move its entries. Each Typeface then fills its table of Latin-1 widths as
 * characters are asked for.
 */
#include "display/document/typefaces.h"

#include "display/document/run_text.h"
#include "display/fonts.h"
#include "display/printing.h"

namespace glancer::document {

namespace {

constexpr int usualPoints = 12;
constexpr int mostPoints = 400;

QString familyOf(std::string_view face)
{
    // The text of these two has been turned into Unicode.
    if (face == symbolFace || face == "Symbol")
        return face == symbolFace ? display::sansFamily : display::serifFamily;
    return display::familyFor(face, display::serifFamily);
}

QFont fontFor(std::string_view face, int points, uint8_t attributes)
{
    QFont font(familyOf(face));
    // A size of 0 or less becomes 12 points, or 240 pixels of one twip each; 1000 points are cut
    // to 400.
    font.setPixelSize(int((points > 0 ? std::min(points, mostPoints) : usualPoints) * display::twipsPerPoint));
    font.setBold(attributes & Bold);
    font.setItalic(attributes & Italic);
    font.setUnderline(attributes & Underline);
    font.setStrikeOut(attributes & StrikeOut);
    // Each character is to be as wide as it is alone, at any scale.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

Typeface::Typeface(std::string_view face, int points, uint8_t attributes)
    : m_font(fontFor(face, points, attributes))
    , m_metrics(m_font)
    , m_ascent(m_metrics.ascent())
    , m_descent(std::max(m_metrics.lineSpacing() - m_ascent, 1.0))
{
}

float Typeface::advance(QChar character) const
{
    if (character.unicode() >= m_advances.size())
        return float(m_metrics.horizontalAdvance(character));
    float& known = m_advances[character.unicode()];
    // A character whose width really is 0 is simply measured again each time.
    if (known == 0)
        known = float(m_metrics.horizontalAdvance(character));
    return known;
}

const Typeface& Typefaces::operator[](const CharacterFormat& format)
{
    // Colour is left out, so formats that differ only in colour share a typeface.
    const std::tuple<int, int, int> key{format.font.number, format.font.points, format.attributes};
    return m_made.try_emplace(key, faceOf(format, m_document), format.font.points, format.attributes).first->second;
}

} // namespace glancer::document
