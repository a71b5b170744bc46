/*
 * Collects fonts, number formats and XFs in tables, and joins them into the style of a cell on
 * request. Records carry no number of their own except BIFF5 formats, so their order in the file
 * decides what an index means. An XF's colours are resolved when it is read, but its font and
 * format stay numbers until style looks them up, so these may come later than the XF. Format texts
 * are decoded at once, with the code page and first font known by then.
 */
#include "readers/excel/styles.h"

#include "codec/code_page.h"
#include "platform/text.h"

namespace glancer::excel {

namespace {

using namespace sheet_align;
using enum CellAttributes::Side;

constexpr size_t unusedFontIndex = 4;
constexpr int twipsPerPoint = 20;
constexpr int normalWeight = 400;
constexpr uint8_t defaultCharacterSet = 1;
enum FontOption { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

constexpr size_t mostEarlyFormats = 100;

/// Excel has a number of its own for it.
constexpr int windowsWestern = 1252, excelWindowsWestern = 32769;

constexpr int biff2NoXf = 63;
constexpr SheetColor biff2Shade = 0xC0C0C0;

// Indexed by a three-bit field, so eight entries cover every value. Justified text, number 5, is
// shown as left-aligned.
constexpr uint8_t horizontalAlignments[] = {0, left, centre, right, fill, left, centre | across, 0};
constexpr uint8_t verticalAlignments[] = {top, middle, bottom, 0, 0, 0, 0, 0};

/// All versions share the low four bits.
uint8_t horizontalAlignment(uint8_t bits)
{
    // For example, 0x0A holds 2 in its low three bits and has bit 3 set, which gives centred text
    // that wraps.
    return horizontalAlignments[bitField(bits, 0, 3)] | (bitField(bits, 3, 1) ? wrap : 0);
}

} // namespace

Styles::Styles(Version version)
    : m_version(version)
    , m_palette(version)
{
}

void Styles::read(const BiffRecord& record)
{
    // XFs have one record type in BIFF5 and another before it. One of the wrong type is ignored
    // and takes up no number.
    const Id id = idOf(record);
    if (id == Id::Font)
        readFont(record);
    else if (id == Id::Format)
        readFormat(record);
    else if (id == Id::CodePage)
        m_codePage = record.u16(0);
    else if (id == Id::Xf && m_version == Version::Biff5)
        readXf(record);
    else if (id == Id::EarlyXf && m_version != Version::Biff5)
        readEarlyXf(record);
}

void Styles::readFont(const BiffRecord& record)
{
    // No font has the number 4. An empty entry takes that place, so the fifth font record becomes
    // number 5, as the XFs expect.
    if (m_fonts.size() == unusedFontIndex)
        m_fonts.emplace_back();
    // The entry is added before anything is parsed and filled in last. If the record is too short,
    // the empty entry stays and later fonts keep their numbers.
    Font& entry = m_fonts.emplace_back();

    ByteReader in(record.data);
    // Heights are in twips: 200 becomes 10 points.
    SheetFont font{.present = 1, .points = int16_t(in.u16() / twipsPerPoint), .characterSet = defaultCharacterSet};
    const int options = in.u16();
    font.bold = (options & Bold) != 0;
    font.italic = (options & Italic) != 0;
    font.underline = (options & Underline) != 0;
    font.strikeOut = (options & StrikeOut) != 0;
    // A BIFF2 record has no colour field. Reading one would swallow the length of the name.
    const SheetColor color = m_version == Version::Biff2 ? sheet_color::black : m_palette.color(in.u16());
    if (m_version == Version::Biff5) {
        // BIFF5 gives a weight, which overrides the option bit: 700 is bold, 400 is not.
        font.bold = in.u16() > normalWeight;
        in.skip(2); // raised or lowered
        font.underline = in.u8() != 0;
        font.family = in.u8();
        font.characterSet = in.u8();
        in.skip(1);
    }
    copyText(font.name, asText(in.takeSome(in.u8())));
    entry = {font, color};
}

void Styles::readFormat(const BiffRecord& record)
{
    // Before BIFF5 the formats are numbered by their order.
    const size_t index = m_version == Version::Biff5 ? record.u16(0) : m_formatCount++;
    // From BIFF4 on, two bytes precede the length of the text.
    const int lengthOffset = m_version >= Version::Biff4 ? 2 : 0;
    if (index < formatLimit())
        m_formats[index] = NumberFormat::fromText(record.text(lengthOffset + 1, record.u8(lengthOffset)), codePage());
}

int Styles::codePage() const
{
    // Where the workbook names none, or Windows' Western one, the first font names the script of its texts.
    const bool isWestern = !m_codePage || *m_codePage == windowsWestern || *m_codePage == excelWindowsWestern;
    if (!isWestern)
        return *m_codePage;
    return m_fonts.empty() ? windowsWestern
                           : codePageOfCharacterSet(m_fonts[0].font.characterSet).value_or(windowsWestern);
}

size_t Styles::formatLimit() const
{
    return m_version == Version::Biff5 ? m_formats.size() : mostEarlyFormats;
}

NumberFormat Styles::format(int index) const
{
    // A format from the file goes before the built-in one of the same number. The cast turns a
    // negative index into a huge one, which fails the test.
    if (size_t(index) < formatLimit() && m_formats[index])
        return *m_formats[index];
    return m_version == Version::Biff5 ? NumberFormat::builtIn(index) : NumberFormat();
}

void Styles::readEarlyXf(const BiffRecord& record)
{
    Xf& xf = m_xfs.emplace_back();
    xf.font = record.u8(0);
    if (m_version == Version::Biff2) {
        // The rest of a BIFF2 XF is left at its defaults, because biff2Style takes alignment,
        // borders and shade from the cell itself.
        xf.format = bitField(record.u8(2), 0, 6);
        return;
    }
    xf.format = record.u8(1);
    xf.attributes.alignment = horizontalAlignment(record.u8(4));
    // BIFF3 has no vertical alignment. BIFF4 gives it two bits, which reach the first four entries
    // of the table, and BIFF5 three.
    if (m_version == Version::Biff4)
        xf.attributes.alignment |= verticalAlignments[bitField(record.u8(4), 4, 2)];

    ByteReader in = record.from(6);
    const uint16_t area = in.u16();
    // From the lowest bit up: pattern, foreground, background. 0xCE01 is pattern 1 with the
    // colours 24 and 25.
    xf.attributes.fill = m_palette.cellFill({bitField(area, 0, 6), bitField(area, 6, 5), bitField(area, 11, 5)});
    for (const auto side : {Top, Left, Bottom, Right}) {
        // One byte for each side, in the order of the loop. 0x41 is style 1, a thin line, in
        // colour 8.
        const uint8_t border = in.u8();
        setBorder(xf, side, bitField(border, 0, 3), bitField(border, 3, 5));
    }
}

void Styles::readXf(const BiffRecord& record)
{
    Xf& xf = m_xfs.emplace_back();
    xf.font = record.u8(0);
    xf.format = record.u16(2);
    xf.attributes.alignment = horizontalAlignment(record.u8(6)) | verticalAlignments[bitField(record.u8(6), 4, 3)];

    // The first word holds the fill and also the bottom border, the second the other three sides.
    // There the styles come first, then the colours: 0x1049 gives three thin lines, with colour 8
    // for the top one.
    const uint32_t area = record.u32(8);
    const uint32_t lines = record.u32(12);
    xf.attributes.fill = m_palette.cellFill({bitField(area, 16, 6), bitField(area, 0, 7), bitField(area, 7, 6)});
    setBorder(xf, Bottom, bitField(area, 22, 3), bitField(area, 25, 7));
    setBorder(xf, Top, bitField(lines, 0, 3), bitField(lines, 9, 7));
    setBorder(xf, Left, bitField(lines, 3, 3), bitField(lines, 16, 7));
    setBorder(xf, Right, bitField(lines, 6, 3), bitField(lines, 23, 7));
}

void Styles::setBorder(Xf& xf, CellAttributes::Side side, int style, int colorNumber) const
{
    using enum BorderStyle;
    // The callers pass three-bit styles, so the index stays within these eight.
    constexpr BorderStyle styles[] = {None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair};
    xf.attributes.borders[side] = {styles[style], m_palette.color(colorNumber)};
    xf.attributes.hasBorders |= styles[style] != None;
}

CellStyle Styles::style(int xfIndex) const
{
    // A number beyond the table gives the default style, whose fill is white, while an XF without
    // a pattern of its own starts from no fill.
    if (xfIndex >= std::ssize(m_xfs))
        return {};
    const Xf& xf = m_xfs[xfIndex];
    CellStyle style{xf.attributes, format(xf.format)};
    applyFont(xf.font, style.attributes);
    return style;
}

CellStyle Styles::biff2Style(ByteReader attributes, std::optional<int> ixfe) const
{
    const int storedXf = bitField(attributes.u8(), 0, 6);
    const uint8_t indexes = attributes.u8();
    const uint8_t look = attributes.u8();
    const std::optional<int> xfIndex = storedXf == biff2NoXf ? ixfe : storedXf;
    // Without a usable XF the cell's second byte takes over: 0x45 means format 5 and font 1.
    const Xf* xf = xfIndex && *xfIndex < std::ssize(m_xfs) ? &m_xfs[*xfIndex] : nullptr;

    CellStyle style{.format = format(xf ? xf->format : bitField(indexes, 0, 6))};
    applyFont(xf ? xf->font : bitField(indexes, 6, 2), style.attributes);
    constexpr uint8_t alignments[] = {0, left, centre, right, fill, 0, 0, 0};
    style.attributes.alignment = alignments[bitField(look, 0, 3)];
    // Bits 3 to 6 are the borders in the order of the loop, which leaves bit at 7 for the shade.
    // 0x8A is centred, with a left border and shaded.
    int bit = 3;
    for (const auto side : {Left, Right, Top, Bottom}) {
        if (bitField(look, bit++, 1)) {
            style.attributes.borders[side] = {BorderStyle::Thin, sheet_color::black};
            style.attributes.hasBorders = 1;
        }
    }
    if (bitField(look, bit, 1))
        style.attributes.fill = biff2Shade;
    return style;
}

SheetColor Styles::fillOf(int xfIndex) const
{
    return xfIndex < std::ssize(m_xfs) ? m_xfs[xfIndex].attributes.fill : sheet_color::none;
}

void Styles::applyFont(int index, CellAttributes& attributes) const
{
    if (index < std::ssize(m_fonts) && m_fonts[index].font.present) {
        attributes.font = m_fonts[index].font;
        attributes.textColor = m_fonts[index].color;
    }
}

} // namespace glancer::excel
