/*
 * Turns text attributes into a scaled Qt font and collects pieces of text that are painted as one
 * aligned label. Every font has the same pixel size, and Lettering::scale brings it to points.
 * Label::append decodes each piece, stores it as a run with its own lettering and moves m_pen on.
 * Label::paint derives the alignment from where the pen ended, so the shift depends on everything
 * appended so far.
 */
#include "display/vector/label.h"

#include "codec/charsets.h"
#include "display/fonts.h"
#include "filterkit/attributes.h"
#include "platform/text.h"
#include "platform/ui/qt_text.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace glancer::display {

namespace {

// Each scale is divided by this: letters 12 points high get the scale 12 / 128 = 0.094.
constexpr int fontPixels = 128;

QFont fontFor(const FaceRecord& face)
{
    const QString standIn = face.pitch == FontPitch::Fixed     ? fixedFamily
                            : face.family == FontFamily::Roman ? serifFamily
                                                               : sansFamily;
    QFont font({ui::toQt(toUtf8(fieldText(face.name))), standIn});
    font.setPixelSize(fontPixels);
    // Hinting would fit the glyphs to the pixel grid at this size, which means nothing once the
    // run is scaled.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The programs that placed these texts knew neither kerning nor ligatures.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    font.setStrikeOut(face.strikeOut);
    return font;
}

/// The kit's readers make a character six tenths as wide as it is high when the file leaves that to the font.
bool hasNaturalWidth(const TextAttributes& text)
{
    // The slack of one unit allows for rounding. With a height of 20, a width of 12 is natural,
    // while 14 is a real stretch.
    return text.width == 0 || text.height == 0 || std::abs(text.width - 0.6 * text.height) <= 1;
}

/// The sides of the font's square, in the picture's units. Formats differ in what they measure of a character.
QSizeF emOf(const TextAttributes& text, FilterFormatId source, bool fixedPitch)
{
    constexpr double capitalHeight = 0.7, fixedWidth = 0.6, averageWidth = 0.44;
    // Signs are dropped here, so the letters are never mirrored. In a Cgm picture a height of 14
    // gives a square of 20; a proportional Wmf font with a width of 11 gets 11 / 0.44 = 25.
    const QSizeF given(std::abs(text.width), std::abs(text.height));
    if (source == FilterFormatId::Cgm)
        return given / capitalHeight;
    return {given.width() / (source == FilterFormatId::Wmf && !fixedPitch ? averageWidth : fixedWidth), given.height()};
}

void paintRun(QPainter& painter, const QString& text, const Lettering& lettering)
{
    // In font pixels, so that the shadow and outline grow and shrink with the letters.
    constexpr double shadowOffset = fontPixels / 20.0, outlineWidth = fontPixels / 32.0;

    painter.setFont(lettering.font);
    // The shadow comes first, so that the letters cover it.
    if (lettering.shadowed) {
        painter.setPen(Qt::gray);
        painter.drawText(QPointF(shadowOffset, shadowOffset), text);
    }
    if (lettering.outlined) {
        QPainterPath glyphs;
        glyphs.addText({}, lettering.font, text);
        painter.fillPath(glyphs, Qt::white);
        painter.strokePath(glyphs, QPen(lettering.color, outlineWidth));
    } else {
        painter.setPen(lettering.color);
        painter.drawText(QPointF(), text);
    }
}

} // namespace

Lettering::Lettering(const TextAttributes& text, FilterFormatId source, QSizeF unit)
{
    // The record is copied, so nothing here points to the caller's face afterwards. The colour
    // stays black until the caller sets it.
    const FaceRecord face = text.face ? *text.face : FaceRecord{.family = FontFamily::Roman};
    symbolic = equalsIgnoringCase(fieldText(face.name), "Symbol");
    font = fontFor(face);
    // Once they are decoded, the symbols are in any large font; those that bear their name seldom know Unicode.
    if (symbolic)
        font.setFamilies({"Times New Roman"});
    outlined = face.outline;
    shadowed = face.shadow;

    if (hasNaturalWidth(text)) {
        // One factor for both directions keeps the font's own proportions. A character height of
        // 200 units of 0.06 points gives 12 / 128.
        scale *= std::abs(characterHeight(text)) * unit.height() / fontPixels;
    } else {
        const QSizeF em = emOf(text, source, face.pitch == FontPitch::Fixed);
        scale = QSizeF(em.width() * unit.width(), em.height() * unit.height()) / fontPixels;
    }
}

QString Lettering::decoded(std::string_view text) const
{
    QString result;
    // Control characters become spaces. The cast matters where char is signed, or the upper half
    // of the character set would count as control characters too.
    for (const char byte : text)
        result += uint8_t(byte) < ' ' ? u' ' : toUnicode(byte, symbolic ? Charset::Symbol : Charset::Ansi);
    return result;
}

Label::Label(const QTransform& placement, const TextAttributes& attributes)
    : m_placement(placement)
    , m_horizontal(attributes.horizontal)
    , m_vertical(attributes.vertical)
    , m_path(attributes.path)
{
}

// The pen moves in points along the unrotated base line, starting from zero. Each run keeps a copy
// of its lettering, so the pieces of one label may differ in font and colour.
void Label::append(std::string_view bytes, const Lettering& lettering)
{
    const QFontMetricsF metrics(lettering.font);
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) * lettering.scale.width(); };
    QString text = lettering.decoded(bytes);

    if (m_path == TextPath::Up || m_path == TextPath::Down) {
        // Each character becomes a run of its own, centred on the pen. Upward is negative, since y
        // grows downward.
        for (const QChar character : text) {
            m_runs.push_back({character, m_pen - QPointF(widthOf(character) / 2, 0), lettering});
            m_pen.ry() += (m_path == TextPath::Up ? -fontPixels : fontPixels) * lettering.scale.height();
        }
    } else if (m_path == TextPath::Left) {
        // Qt draws from left to right, so "AB" is stored as "BA" and begins a full width to the
        // left of the pen. The A then ends where the text starts, and a later piece continues
        // leftward.
        std::reverse(text.begin(), text.end());
        m_pen.rx() -= widthOf(text);
        m_runs.push_back({text, m_pen, lettering});
    } else {
        m_runs.push_back({text, m_pen, lettering});
        m_pen.rx() += widthOf(text);
    }
}

QPointF Label::alignmentShift() const
{
    // Text that runs left has a negative pen position, hence the sorting. With the pen at 60,
    // centring shifts by -30 and Right by -60; with it at -60, Left shifts by 60. Vertical paths
    // leave x at zero.
    const double left = std::min(m_pen.x(), 0.0), right = std::max(m_pen.x(), 0.0);
    const double x = isCentred(m_horizontal)                      ? (left + right) / 2
                     : m_horizontal == HorizontalAlignment::Right ? right
                     : m_horizontal == HorizontalAlignment::Left  ? left
                                                                  : 0;

    // Needs at least one run. The first run alone sets the height, and later ones share its base
    // line.
    const Lettering& first = m_runs.front().lettering;
    const QFontMetricsF metrics(first.font);
    const double y = m_vertical == VerticalAlignment::Top      ? metrics.ascent()
                     : m_vertical == VerticalAlignment::Cap    ? metrics.capHeight()
                     : m_vertical == VerticalAlignment::Half   ? metrics.capHeight() / 2
                     : m_vertical == VerticalAlignment::Bottom ? -metrics.descent()
                                                               : 0;
    return {-x, y * first.scale.height()};
}

void Label::paint(QPainter& painter) const
{
    if (m_runs.empty())
        return;
    const QPointF shift = alignmentShift();
    // Qt applies the left factor first: the shift is along the text's own axes, before the label
    // is turned and placed.
    const QTransform aligned = QTransform::fromTranslate(shift.x(), shift.y()) * m_placement * painter.transform();
    for (const auto& [text, origin, lettering] : m_runs) {
        if (lettering.scale.isEmpty())
            continue;
        // Set afresh for each run, because the translation and scaling below would otherwise add
        // up.
        painter.setTransform(aligned);
        painter.translate(origin);
        painter.scale(lettering.scale.width(), lettering.scale.height());
        paintRun(painter, text, lettering);
    }
}

} // namespace glancer::display
