// The codes in angle brackets that format text or stand for some.

#include "platform/text.h"
#include "readers/amipro/layout_sections.h"
#include "readers/amipro/markup.h"
#include "readers/amipro/scanner.h"

namespace glancer::amipro {

namespace {

// Three letters lead to the same Underline bit, so "#", "$" and ")" differ in no way once read.
constexpr std::pair<char, AttributeBit> attributeLetters[] = {{'!', Bold},      {'"', Italic},    {'#', Underline},
                                                              {'$', Underline}, {')', Underline}, {'%', StrikeOut}};

/// In the order of Alignment, and of Numbering.
constexpr std::string_view alignmentLetters = "@ABC";
// The place of a character is its value: "a" is found at 1 and "A" at 2, so here, unlike in dates,
// case matters.
constexpr std::string_view numberingLetters = "1aAiI";

// Any single letter of a string picks its format. The search is made in upper case, so "j" finds
// "CIJK" and gives Numeric.
constexpr std::pair<std::string_view, DateFormat> dateLetters[] = {
    {"A", DateFormat::Short},    {"CIJK", DateFormat::Numeric}, {"DF", DateFormat::WithWeekday},
    {"L", DateFormat::DayFirst}, {"BEGH", DateFormat::Long},
};

constexpr uint8_t documentFieldMark = 0x17;

struct MarginTextMark {
    uint8_t mark;
    FieldKind kind;
    Pages pages;
};

constexpr uint8_t rightHeaderMark = 9;
constexpr MarginTextMark marginTextMarks[] = {
    {5, FieldKind::Header, Pages::Left},   {6, FieldKind::Footer, Pages::Left}, {9, FieldKind::Header, Pages::Right},
    {10, FieldKind::Footer, Pages::Right}, {13, FieldKind::Header, Pages::All}, {14, FieldKind::Footer, Pages::All},
};

// Returns what stands before the separator and drops both from the text: "240,2Arial" gives "240"
// and leaves "2Arial". Without a separator the whole text is the field, and the minimum keeps
// remove_prefix from going past the end.
std::string_view takeUpTo(std::string_view& text, char separator)
{
    const std::string_view field = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

} // namespace

void Scanner::attributeCode(char letter, bool on)
{
    for (const auto& [name, bit] : attributeLetters) {
        if (name == letter)
            m_format.setAttribute(bit, on);
    }
    // An alignment is a single bit, placed by the letter's index: "B" is at 1 and gives 1 << 1 =
    // 2. Switching a code off leaves the alignment as it is.
    if (const size_t alignment = alignmentLetters.find(letter); on && alignment != alignmentLetters.npos)
        m_format.setAlignment(1U << alignment);
}

void Scanner::escapeCode(std::string_view code)
{
    if (const auto byte = escapedByte(code)) {
        // Escapes that begin with "*" write nothing for a space or a control character; those of
        // other forms are silent when they begin with "/`".
        const bool silent = code[0] == '*' ? *byte <= ' ' : code.starts_with("/`");
        if (!silent)
            writeText(std::string(1, char(*byte)));
    } else if (code.starts_with(';')) {
        // In "<;>" the closing bracket is the character meant.
        writeText(code.size() > 1 ? code.substr(1, 1) : ">");
    } else if (code.starts_with('[')) {
        writeText("[");
    }
}

/// The offset is where the parameters stand in the file.
void Scanner::textCode(char letter, std::string_view parameters, int64_t offset)
{
    switch (letter) {
    case 'A':
        return anchorCode(numbersOf<1>(parameters)[0]);
    case 'B':
        if (const auto symbol = escapedByte(parameters))
            m_format.writeSymbol(*symbol);
        return;
    case 'D':
    case 'P':
    case 'd':
        return fieldCode(letter, parameters);
    case 'F':
        return footnoteCode(offset);
    case 'H':
    case 'h':
        return marginTextCode(letter, parameters, offset);
    case 'I': {
        const auto [all, first, rest, right] = numbersOf<4>(parameters);
        // The first line's indent is made relative to the other lines. With all = 720, first = 0
        // and rest = 360 the paragraph stands at 1080 and its first line at -360 from there, which
        // is 720 again. Adding in 64 bits keeps extreme parameters from overflowing before toWord
        // gets them.
        return m_format.setIndents({toWord(int64_t(all) + rest), toWord(right), toWord(int64_t(first) - rest)});
    }
    case 'O':
        if (parameters.starts_with('+') || parameters.starts_with('-'))
            m_format.setAttribute(StrikeOut, parameters[0] == '+');
        return;
    case 'R':
        return rulerCode(parameters);
    case 'S':
        // The spacing is a negative number after a plus sign: "+-1" gives LineSpacing 0 and "+-3"
        // gives 2. Anything else becomes 0 or falls outside the range, and the spacing stays as it
        // was.
        if (const int n = parameters.starts_with('+') ? numbersOf<1>(parameters.substr(1))[0] : 0; n <= -1 && n >= -3)
            m_format.setLineSpacing(LineSpacing(-n - 1));
        return;
    case 'c':
        m_text.breakPending = true;
        return;
    case 'f':
        return faceCode(parameters);
    case 'p':
        return pageBreakCode(parameters);
    case 't':
        return tableCode(numbersOf<1>(parameters)[0]);
    default:
        return;
    }
}

void Scanner::fieldCode(char letter, std::string_view parameters)
{
    // The variety is read with front(), which needs at least one character.
    if (parameters.empty())
        return;
    const char variety = parameters.front();
    parameters.remove_prefix(1);
    if (letter == 'D') {
        for (const auto& [letters, format] : dateLetters) {
            if (letters.find(toUpper(variety)) != letters.npos)
                m_out.field(FieldKind::Date, uint8_t(format));
        }
    } else if (letter == 'P') {
        if (const size_t numbering = numberingLetters.find(variety); numbering != numberingLetters.npos)
            m_out.field(FieldKind::PageNumber, uint8_t(numbering));
    } else if (takeEscape(parameters) == documentFieldMark) {
        m_out.field(FieldKind::Document, 0);
    }
}

/// "240,2Arial,255,0,0": the size in twips, a character for the family, the face, and the colour.
void Scanner::faceCode(std::string_view parameters)
{
    if (parameters.empty())
        return m_format.revertFace();

    std::string_view size = takeUpTo(parameters, ',');
    std::optional<int> points = takeNumber(size);
    // 240 twips become 12 points. Without a number the size stays empty, which is passed on as
    // such and not as zero.
    if (points)
        *points /= twipsPerPoint;
    // Skips the family, which may be an escape that takeEscape consumes, a two-character form or a
    // plain character. A comma here means that no family is given, and skipping it would make the
    // colour pass for the face.
    if (!takeEscape(parameters) && !parameters.empty() && !parameters.starts_with(','))
        parameters.remove_prefix(escapedByte(parameters) ? 2 : 1);
    const std::string face = unescaped(takeUpTo(parameters, ','));

    std::optional<uint32_t> color;
    if (!parameters.empty()) {
        const auto [red, green, blue] = numbersOf<3>(parameters);
        // Red goes into the lowest byte: "255,0,0" gives 0x0000FF, and "0,0,255" gives 0xFF0000.
        color = uint8_t(red) | uint8_t(green) << 8 | uint8_t(blue) << 16;
    }
    m_format.changeFace(points, face, color);
}

/// There is a ruler for each column, but the stream carries only the first. With none, the page's own returns.
void Scanner::rulerCode(std::string_view parameters)
{
    // The first number is the count of rulers. The lambda then takes the following numbers from
    // the same view, one at each call, so the count has to be consumed before it.
    if (takeNumber(parameters).value_or(0) > 0)
        m_format.setRuler(readRuler([&] { return takeNumber(parameters); }));
    else
        m_format.setRuler(m_layout ? currentSide().ruler : defaultRuler());
    // In a list style the ruler is stored but not written.
    if (!m_format.style().list)
        m_format.writeRuler();
}

void Scanner::footnoteCode(int64_t offset)
{
    // Stored before the number is written, because the number is the new size of the list: the
    // first footnote shows as " < 1 > ".
    m_footnotes.push_back(offset);
    const bool bold = m_format.hasAttribute(Bold);
    // The mark is written without bold, and the output's bold is then restored; m_format itself is
    // not touched.
    if (bold)
        m_out.attribute(Bold, false);
    m_out.text(" < ");
    m_out.text(std::to_string(m_footnotes.size()));
    m_out.text(" > ");
    if (bold)
        m_out.attribute(Bold, true);
}

void Scanner::marginTextCode(char letter, std::string_view parameters, int64_t offset)
{
    std::string_view text = parameters;
    // Works on a copy, so that the difference in length from the parameters tells how many
    // characters the mark took.
    std::optional<uint8_t> mark = takeEscape(text);
    if (letter == 'H' && !parameters.starts_with('<'))
        mark = rightHeaderMark;
    for (const MarginTextMark& known : marginTextMarks) {
        if (known.mark == mark) {
            // The index is taken before the offset is added, so it is the very place where that
            // offset will stand. An unknown mark adds neither.
            m_out.marginText(known.kind, known.pages, narrow<int16_t>(m_sections.marginTexts.size()));
            // The offset of the text behind the mark: with parameters of 20 characters at 1000 and
            // 17 left after the mark, it is 1003.
            m_sections.marginTexts.push_back(offset + std::ssize(parameters) - std::ssize(text));
        }
    }
}

} // namespace glancer::amipro
