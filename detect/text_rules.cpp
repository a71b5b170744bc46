#include "detect/examiners.h"
#include "platform/text.h"

namespace glancer::detect {

namespace {

constexpr std::string_view sgmlDeclarations[] = {"!ATTLIST", "!DOCTYPE", "!ELEMENT", "!ENTITY", "!SGML"};
constexpr std::string_view htmlElements[] = {
    "A",   "ADDRESS", "B",       "BLOCKQUOTE", "BODY", "BR", "CITE",    "CODE", "DD",     "DFN",
    "EM",  "H1",      "H2",      "H3",         "H4",   "H5", "H6",      "HEAD", "HR",     "HTML",
    "I",   "IMG",     "ISINDEX", "KBD",        "KEY",  "LI", "LISTING", "MENU", "NEXTID", "P",
    "PRE", "SAMP",    "STRONG",  "TITLE",      "TT",   "U",  "VAR",     "XMP"};
static_assert(std::ranges::is_sorted(sgmlDeclarations) && std::ranges::is_sorted(htmlElements));

constexpr ByteSet lineEnds = "0A|0D";

constexpr bool isLineEnd(uint8_t byte)
{
    return byte == '\n' || byte == '\r';
}

/// Where the first line from `at` on begins that matches; the size when none does.
int findLine(const PaddedView& head, std::initializer_list<Signature> beginnings, int at = 0)
{
    at = head.skip(lineEnds, at);
    while (at < head.size() && !matchesAny(head, beginnings, at))
        at = head.skip(lineEnds, head.find(lineEnds, at));
    return at;
}

/// In a mail header, more lines begin with a word and a colon than with a word alone.
Verdict examineMail(Specimen& file)
{
    const std::string_view text = file.head().text(0, file.head().size() - 1);
    const std::vector<std::string_view> header = split(text, '\n');
    int score = 0;
    for (const std::string_view rawLine : std::span(header).subspan(1)) {
        const std::string line = replaced(rawLine, "\r", "");
        if (line.empty())
            break;
        const size_t blank = line.find_first_of(" \t");
        if (blank == 0 || blank == std::string::npos)
            continue;
        const bool isField = line[blank - 1] == ':';
        if (isField && line.starts_with("Mime-Version:"))
            return Mime;
        score += isField ? 1 : -1;
    }
    return score > 0 ? Smtp : None;
}

bool isUuencoded(Specimen& file)
{
    const PaddedView head = file.head();
    const int begin = findLine(head, {"~'BEGIN '"});
    return head.matches("@6 [0-7]*3", begin)
           && findLine(head, {"'M'", "~'END'"}, head.find(lineEnds, begin)) < head.size();
}

bool isBinHex(Specimen& file)
{
    return findLine(file.head(), {"'(This file must be converted with BinHex 4.0)'"}) < file.head().size();
}

Verdict examineMarkup(Specimen& file)
{
    constexpr size_t longestName = 71;

    const PaddedView head = file.head();
    bool hasComment = false;
    int elementsLeft = 5;
    for (int at = head.find("[<]", 0); elementsLeft > 0; at = head.find("[<]", head.find("[>]", at))) {
        const int nameEnd = head.find("[> \r\n]", at);
        if (nameEnd == head.size())
            break;
        const std::string name = toUpper(head.text(at + 1, nameEnd - at - 1));
        if (name == "!DOCTYPE" && head.has(head.skip("[ \r\n]", nameEnd + 1), "HTML"))
            return Html;
        if (std::ranges::binary_search(sgmlDeclarations, std::string_view(name)))
            return Sgml;
        if (std::ranges::binary_search(htmlElements, std::string_view(name)))
            return Html;
        hasComment |= name == "!--";
        if (!name.starts_with('!') && !name.starts_with('/') && name.size() <= longestName)
            --elementsLeft;
    }
    return hasComment ? Html : None;
}

// The rules for plain text leave the head's last byte out: it is there only to tell whether a line end goes on.

std::string_view plainText(const PaddedView& head)
{
    return head.text(0, head.size() - 1);
}

constexpr bool isPrintable(char c)
{
    return c > ' ' && c <= '~';
}

constexpr bool isStrayControl(uint8_t byte)
{
    return byte < '\b' || (byte > '\r' && byte < ' ') || byte == 0x7F;
}

bool isFreeOfBinary(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && std::ranges::count_if(text, isStrayControl) < 4;
}

/// The lines that end within the head. A run of line ends counts as one.
std::vector<std::string_view> wholeLines(const PaddedView& head)
{
    std::vector<std::string_view> result;
    for (int begin = 0, at = 0; at < head.size() - 1; ++at) {
        if (isLineEnd(head[at]) && !isLineEnd(head[at + 1])) {
            result.push_back(head.text(begin, at - begin));
            begin = at + 1;
        }
    }
    return result;
}

/// The three to six lines after the first have as many commas as it has, and leave no quotation open.
bool isCsv(Specimen& file)
{
    const PaddedView head = file.head();
    int64_t columns = 0;
    int64_t quotes = 0;
    int rows = 0;
    for (const std::string_view line : wholeLines(head)) {
        const int64_t commas = std::ranges::count(line, ',');
        quotes += std::ranges::count(line, '"');
        if (columns == 0) {
            if (commas == 0 && std::ranges::any_of(line, isPrintable))
                return false;
            columns = commas;
        } else if (commas != columns || quotes % 2 != 0) {
            return false;
        } else if (++rows == 6) {
            break;
        }
    }
    return rows >= 3 && isFreeOfBinary(plainText(head));
}

Verdict examineText(Specimen& file)
{
    constexpr std::string_view batchExtension = ".BAT";
    constexpr int screenColumns = 80;

    const PaddedView head = file.head();
    const std::string_view text = plainText(head);
    if (!isFreeOfBinary(text))
        return None;
    if (head.size() < screenColumns || !wholeLines(head).empty()) {
        const bool isBatch =
            file.name().size() > batchExtension.size() && endsWithIgnoringCase(file.name(), batchExtension);
        return Verdict(Text).named(isBatch ? "PC .BAT File" : "");
    }
    const std::string_view line = head.text().ends_with("\r\n") ? text.substr(0, text.size() - 1) : text;
    return std::ranges::all_of(line, isPrintable) ? Text : None;
}

constexpr Rule rules[] = {
    {anyHead, CeoWrite, isCeoWrite},
    {anyHead, examineLyrixOrUniplex},
    {anyHead, Verdict(WordEra).version(1), isWordEra},
    {anyHead, Ibm1403, isIbm1403},
    {anyHead, XyWrite, isXyWrite},
    {anyHead, Verdict(WordStar).version(4).named("3.x or 4.0"), isWordStar},
    {anyHead, DcfScript, isDcfScript},
    {anyHead, Verdict(WordPerfect42).version(4, 20), isWordPerfect42},
    {"'From'", examineMail},
    {anyHead, Uuencoded, isUuencoded},
    {anyHead, BinHex, isBinHex},
    {anyHead, examineMarkup},
    {anyHead, Csv, isCsv},
    {anyHead, examineText},
};

} // namespace

std::span<const Rule> textRules()
{
    return rules;
}

} // namespace glancer::detect
