/*
 * Turns the viewer's options into a table of one character and one width for each byte value, and
 * lays out, decodes, searches and paints with it. The constructor fills the table once, so changed
 * options need a new TextStyle. Layouts get a copy of the widths, and paintRow() must be given a
 * layout made by the same style, or text and tabs will not line up. Lengths are in twips, and
 * painters have to be scaled to match.
 */
#include "display/text/text_style.h"

#include "codec/charsets.h"
#include "display/printing.h"
#include "platform/text.h"

#include <QFontMetricsF>

namespace glancer::display {

namespace {

constexpr int digitsPerTab = 8;
constexpr QChar nonPrintableMark{u'□'};

QChar characterFor(uint8_t byte, const ViewerOptions& options)
{
    const bool oem = options.textCharSet == TextCharSet::Oem;
    const QChar character = toUnicode(byte, oem ? Charset::Oem : Charset::Ansi);
    // CR, LF and form feed all become a line feed; decode() then merges a CR LF pair into one.
    if (byte == '\r' || byte == '\n' || byte == '\f')
        return '\n';
    if (character == QChar::SoftHyphen)
        return '-';
    if (byte == '\t' || character.category() != QChar::Other_Control)
        return character;
    // A null character marks a byte to leave out. The filter has no effect in the OEM set, where
    // such bytes get the mark.
    return options.textFilterNonPrintable && !oem ? QChar() : nonPrintableMark;
}

QFont fontOf(const ViewerOptions& options)
{
    constexpr int largestSize = 200;
    QFont font(ui::toQt(fieldText(options.textFaceName)));
    // One pixel of this font stands for one twip, so 36 points give a pixel size of 720. The lower
    // bound is needed because a pixel size must be positive.
    font.setPixelSize(int(std::clamp<int>(options.textFontSize, 1, largestSize) * twipsPerPoint));
    // Each character is to be as wide as it is alone, at any scale.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

TextStyle::TextStyle(const ViewerOptions& options)
    : m_font(fontOf(options))
    , m_margins(options.textMarginLeft, options.textMarginTop, options.textMarginRight, options.textMarginBottom)
{
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    // Row height and tab width are divisors later on, so neither may be 0.
    m_rowHeight = std::max(metrics.lineSpacing(), 1.0);
    m_metrics.tabWidth = float(std::max(digitsPerTab * metrics.horizontalAdvance('0'), 1.0));
    for (size_t byte = 0; byte < m_characters.size(); ++byte) {
        m_characters[byte] = characterFor(uint8_t(byte), options);
        // Line ends and dropped bytes keep the width 0. So does the tab, whose width
        // TextLayout::after() works out from its position.
        if (m_characters[byte].isPrint())
            m_metrics.advances[byte] = float(metrics.horizontalAdvance(m_characters[byte]));
    }
}

QRectF TextStyle::textArea(QSizeF page) const
{
    // Margins can exceed the page: 7200 twips on both sides of a page 11,900 wide leave -2500. The
    // size is then raised to one tab by one row, so that a page holds at least one row; with none,
    // extend() would start a page before the first row.
    const QRectF area = QRectF({}, page) - m_margins;
    return {area.topLeft(), area.size().expandedTo({m_metrics.tabWidth, m_rowHeight})};
}

TextLayout TextStyle::layoutFor(double width) const
{
    TextLayout::Metrics metrics = m_metrics;
    // The number of rows on a page stays unlimited here, so only form feeds divide pages.
    metrics.rowWidth = std::max(float(width), metrics.tabWidth);
    return TextLayout(metrics);
}

TextLayout TextStyle::layoutForPages(QSizeF page) const
{
    TextLayout::Metrics metrics = m_metrics;
    metrics.rowWidth = float(textArea(page).width());
    metrics.rowsPerPage = size_t(textArea(page).height() / m_rowHeight);
    return TextLayout(metrics);
}

QString TextStyle::decode(std::string_view bytes) const
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    char previous = 0;
    for (const char byte : bytes) {
        const QChar character = m_characters[uint8_t(byte)];
        // The exchange stands first so that it runs for each byte. "\r\n\n" gives two line feeds:
        // the LF after CR is skipped, the next one is not.
        if (!(std::exchange(previous, byte) == '\r' && byte == '\n') && !character.isNull())
            text += character;
    }
    return text;
}

std::optional<size_t> TextStyle::find(std::string_view bytes, const Search& search, size_t from) const
{
    // The text is decoded a block at a time, with enough around it to see a match on its edge whole.
    constexpr size_t block = 1 << 20;
    const size_t overlap = search.text.size() + 1;
    // Going up from block 0, adding -block wraps round to a huge offset, which ends the loop.
    for (size_t start = from / block * block; start < bytes.size(); start += search.down ? block : -block) {
        const size_t first = start - std::min(start, overlap);
        const std::string_view window = bytes.substr(first, start - first + block + overlap);
        QString text(qsizetype(window.size()), Qt::Uninitialized);
        // Unlike decode(), this keeps one character for each byte, nulls included, so that an
        // index in the window is also a byte distance.
        std::ranges::transform(window, text.begin(), [&](char byte) { return m_characters[uint8_t(byte)]; });

        const qsizetype at = search.indexIn(text, qsizetype(std::clamp(from, start, start + block - 1) - first));
        // A match that begins in a neighbouring block is left to that block's turn. A match two
        // bytes before the edge belongs to the lower block, whose window reaches far enough to
        // hold it.
        if (at >= 0 && (first + at) / block == start / block)
            return first + at;
    }
    return std::nullopt;
}

void TextStyle::paintRow(QPainter& painter, const TextLayout& layout, std::string_view row, QPointF topLeft) const
{
    painter.setFont(m_font);
    for (const std::string_view piece : split(row, '\t')) {
        // The pieces point into the row, so this range is all that precedes the piece, tabs
        // included.
        const float x = layout.widthOf({row.data(), piece.data()});
        if (!piece.empty())
            painter.drawText(topLeft + QPointF(x, m_ascent), decode(piece));
    }
}

} // namespace glancer::display
