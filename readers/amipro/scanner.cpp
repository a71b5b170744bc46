/*
 * Turns a text into display codes, one token to each advance(). The stages go from the set-up
 * through the tokens to what follows the body, which other texts pass over. Between calls the
 * place in the text is kept here, because the input is shared with other scanners. Style, content
 * and pending breaks are the paragraph's state: tokens set it and a paragraph's end clears it,
 * while pending formats are written just before content or a paragraph end.
 */
#include "readers/amipro/scanner.h"

#include "platform/text.h"
#include "readers/amipro/markup.h"

namespace glancer::amipro {

namespace {

// A longer code is cut to this, but the input still moves past all of it.
constexpr int64_t maxCodeLength = 1024;

bool isText(int byte)
{
    return byte >= ' ' && byte != '<' && byte != '>';
}

bool isNumeral(int byte)
{
    return isDigit(char(byte));
}

// The predicate has to refuse endOfInput, or the loop would read on past the end.
template <typename Predicate>
std::string readWhile(ByteReader& in, Predicate belongs)
{
    std::string text;
    while (belongs(peekByte(in)))
        text += char(in.u8());
    return text;
}

} // namespace

Scanner::Scanner(Source& source, TextMode mode, int64_t offset)
    : m_in(source.in)
    , m_sections(source.sections)
    , m_format(source.sections, source.fontNumber, m_out)
    , m_position(offset)
    , m_text{mode}
{
}

bool Scanner::advance()
{
    const bool body = m_text.mode == TextMode::Body;
    // Another scanner may have moved the shared input since the last call.
    m_in.seek(m_position);
    switch (m_stage) {
    case Stage::Start:
        if (body)
            beginLayout(m_sections.firstLayout ? &*m_sections.firstLayout : nullptr);
        // A text that opens with '@' names its own style.
        if (!m_in.atEnd() && peekByte(m_in) != '@')
            ensureStyle();
        m_stage = Stage::Text;
        return true;
    case Stage::Text:
        if (!scanToken())
            m_stage = body ? Stage::AfterBody : Stage::Done;
        m_position = m_in.position();
        return true;
    case Stage::AfterBody:
        m_stage = Stage::Done;
        writeAfterBody();
        return true;
    case Stage::Done:
        break;
    }
    return false;
}

std::optional<int64_t> Scanner::position() const
{
    // Relies on Start and Text standing before AfterBody in the enum.
    return m_stage < Stage::AfterBody ? std::optional(m_position) : std::nullopt;
}

/// False at the end of the text.
bool Scanner::scanToken()
{
    const int64_t start = m_in.position();
    const int next = peekByte(m_in);
    if (next == '>' || next == endOfInput) {
        endColumns();
        return false;
    }

    if (next == '\r' || next == '\n') {
        scanLineEnds();
    } else if (m_in.skipIf("\t")) {
        beginContent(true);
        m_out.tab();
    } else if (next == '@' && !m_text.hasContent) {
        // Once the paragraph has content, '@' is plain text.
        scanStyleMark();
    } else if (next == '<') {
        scanCode();
    } else if (isNumeral(next) && m_text.mode == TextMode::Cell) {
        scanCellNumber();
    } else if (isText(next)) {
        writeText(readWhile(m_in, isText));
    } else {
        // Other control bytes are dropped one by one, so that the scan moves on.
        m_in.skip(1);
    }
    m_effort += m_in.position() - start;
    checkEffort();
    return true;
}

/// Anchors can name a text any number of times, so a small file could ask for endless work.
void Scanner::checkEffort()
{
    constexpr int64_t allowance = 1 << 20;
    constexpr int64_t perByte = 32;
    // A file of 100,000 bytes may cost 1,048,576 + 3,200,000 = 4,248,576.
    require(m_effort + m_out.totalBytes() <= allowance + perByte * m_in.size(), "the document repeats itself");
}

/// A single line end is only where the file's own line was full.
void Scanner::scanLineEnds()
{
    int64_t count = 0;
    // The pair is tried first, so that "\r\n" counts once.
    while (m_in.skipIf("\r\n") || m_in.skipIf("\r") || m_in.skipIf("\n"))
        ++count;
    const int next = peekByte(m_in);
    const bool endsParagraph = count > 1 || next == '@';
    // Line ends just before a cell's close write no paragraph end.
    if (endsParagraph && !(next == '>' && m_text.mode == TextMode::Cell)) {
        m_format.writePendingFormat();
        m_out.mark(Code::ParagraphEnd);
    }
    // Has to come before the reset below, which would lose the pending break and which carries
    // over the column set here.
    writePendingBreak();
    if (endsParagraph) {
        m_format.clearAttributes();
        m_text = {.mode = m_text.mode, .column = m_text.column, .columnCount = m_text.columnCount};
    }
}

void Scanner::scanStyleMark()
{
    if (m_in.skipIf("@@"))
        return writeText("@");
    m_in.skip(1);
    // A control byte ends the name too, so an unclosed mark stops at its line's end.
    const std::string name = readWhile(m_in, [](int byte) { return byte >= ' ' && byte != '@'; });
    m_in.skipIf("@");
    m_format.applyStyle(unescaped(name));
    // Keeps ensureStyle() from putting the default style over this one.
    m_text.styled = true;
}

void Scanner::scanCellNumber()
{
    writeText(readWhile(m_in, isNumeral));
    // In "12." with no digit after it, the point is left to be scanned as text.
    if (peekByte(m_in) != '.' || !isNumeral(peekByte(m_in, 1)))
        return;
    m_in.skip(1);
    std::string fraction = readWhile(m_in, isNumeral);
    if (!m_format.style().trimsNumbers) {
        m_out.text(".");
        m_out.text(fraction);
    } else if (fraction.find_first_not_of('0') != fraction.npos) {
        // One trailing zero goes: 5.250 is written as 5.25. A fraction of nothing but zeros is
        // left out with its point, so 5.00 is written as 5.
        if (fraction.ends_with('0'))
            fraction.pop_back();
        for (const char& c : "." + fraction)
            m_out.text({&c, 1});
    }
}

void Scanner::scanCode()
{
    if (m_in.skipIf("<<"))
        return writeText("<");
    m_in.skip(1);
    const int64_t start = m_in.position();
    // An escape at the front is stepped over first, so that neither of its bytes is taken for the
    // close.
    if (escapedByte(asText(m_in.peek(2))))
        m_in.skip(2);
    if (!skipToClose(m_in))
        return;
    const int64_t end = m_in.position();
    m_in.seek(start);
    // The end lies behind the '>', hence the 1: "<+!>" at offset 0 has start 1 and end 4, and
    // gives the two characters "+!".
    const std::string code = m_in.text(std::min(end - 1 - start, maxCodeLength));
    m_in.seek(end);

    ensureStyle();
    // A text code also gets the offset of its parameters in the file, since the copy may have been
    // cut.
    if (code.size() >= 2 && code[0] == ':')
        textCode(code[1], std::string_view(code).substr(2), start + 2);
    else if (code.size() >= 2 && (code[0] == '+' || code[0] == '-'))
        attributeCode(code[1], code[0] == '+');
    else
        escapeCode(code);
}

void Scanner::ensureStyle()
{
    if (!std::exchange(m_text.styled, true))
        m_format.applyStyle(m_text.mode == TextMode::Cell ? tableTextStyle : bodyTextStyle);
}

void Scanner::beginContent(bool byTab)
{
    ensureStyle();
    m_format.writePendingFormat();
    // The list number comes once, before the paragraph's first content. If that content is a tab,
    // the caller writes it and none is added here.
    if (!std::exchange(m_text.hasContent, true) && m_format.style().list && m_text.mode != TextMode::Footnote) {
        m_format.writeListNumber();
        if (!byTab)
            m_out.tab();
    }
}

void Scanner::writeText(std::string_view text)
{
    beginContent(false);
    m_out.text(text);
    // Taken out as it is written, so it follows the first run of text and no other.
    if (const auto later = std::exchange(m_laterSetup, {}))
        m_out.pageSetup(later->first, later->second);
}

} // namespace glancer::amipro
