/*
 * Parses an Excel number format once, in the constructor, and then shows numbers and texts by it.
 * The parser cuts the format at its semicolons into sections and reads each section into elements,
 * one mark or run at a time. Only when a section is complete does a second step settle the marks
 * whose meaning hangs on their neighbours, such as m, commas and bars. To show a number, a section
 * is chosen by condition or sign and handed to dateText or numberText; texts go through the text
 * section, if there is one.
 */
#include "readers/excel/format_text.h"

#include "codec/code_page.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace glancer::excel {

namespace {

using Kind = FormatText::Kind;
using Element = FormatText::Element;
using Section = FormatText::Section;
using enum FormatText::Kind;

// Further sections are still read, so that the text is used up, but are then dropped.
constexpr size_t mostSections = 4;

// Red sits in the lowest byte and blue in the third.
constexpr std::pair<std::string_view, SheetColor> colorNames[] = {
    {"Black", 0x000000},   {"Blue", 0xFF0000}, {"Cyan", 0xFFFF00},  {"Green", 0x00FF00},
    {"Magenta", 0xFF00FF}, {"Red", 0x0000FF},  {"White", 0xFFFFFF}, {"Yellow", 0x00FFFF},
};

/// In any case.
constexpr std::pair<std::string_view, Kind> words[] = {{"General", General}, {"AM/PM", HalfDay}, {"A/P", HalfDay}};

// An m is read as a month at first; settleDate may turn it into minutes.
constexpr std::pair<char, Kind> fieldLetters[] = {
    {'y', Year}, {'m', Month}, {'d', Day}, {'h', Hour}, {'s', Second},
};

using Test = FormatText::Condition::Test;

/// The longer marks first, so that <= is not taken for <.
constexpr std::pair<std::string_view, Test> conditionTests[] = {
    {"<=", Test::LessOrEqual}, {">=", Test::GreaterOrEqual}, {"<>", Test::NotEqual},
    {"<", Test::Less},         {">", Test::Greater},         {"=", Test::Equal},
};

constexpr std::pair<char, Kind> elapsedLetters[] = {{'h', ElapsedHours}, {'m', ElapsedMinutes}, {'s', ElapsedSeconds}};

// The three digit marks share one kind, and the element's text tells them apart later.
constexpr std::pair<char, Kind> numberMarks[] = {
    {'0', Digit}, {'#', Digit}, {'?', Digit}, {'.', Point}, {',', Grouping}, {'%', Percent}, {'/', Bar}, {'@', Text},
};

// Lowers the key but not the rows, so a table must hold its letters in lower case. Null where no
// row fits.
template <typename Row, size_t count>
const Row* rowOf(const Row (&rows)[count], char key)
{
    const auto* found = std::ranges::find(rows, toLower(key), &Row::first);
    return found == std::end(rows) ? nullptr : found;
}

/// The length of the run of one letter, in either case, that begins the text.
size_t runOf(std::string_view text)
{
    // Starts at 1, so the text must not be empty.
    size_t length = 1;
    while (length < text.size() && toLower(text[length]) == toLower(text[0]))
        ++length;
    return length;
}

// Relies on the date and time kinds standing together in Kind. settleDate turns every kind outside
// this range into literal text.
bool isField(Kind kind)
{
    return kind >= Year && kind <= Tenths;
}

// Reads from the front of m_rest, which shrinks as marks are taken. It views the caller's text,
// but elements copy what they keep, so the sections outlive it. The code page matters because the
// second byte of a letter can equal a mark such as the backslash.
class Parser {
public:
    Parser(std::string_view text, int codePage)
        : m_rest(text)
        , m_codePage(codePage)
    {
    }

    // Uses up m_rest, so a parser gives its sections once.
    std::vector<Section> sections()
    {
        // There is at least one section even for an empty format, which the constructor of
        // FormatText relies on. The format 0; has two, and the empty second one shows negative
        // numbers as nothing.
        std::vector<Section> sections(1);
        while (!m_rest.empty()) {
            // A semicolon in quotes, in brackets or after a backslash does not get here, as
            // readElement takes it with its element.
            if (m_rest[0] == ';') {
                m_rest.remove_prefix(1);
                sections.emplace_back();
            } else {
                // The loop ends because each call takes at least one byte.
                readElement(sections.back());
            }
        }
        if (sections.size() > mostSections)
            sections.resize(mostSections);
        for (Section& section : sections)
            settle(section);
        return sections;
    }

private:
    /// The bytes of the letter that the rest begins with: the second of two is no mark of the format's.
    size_t letterLength() const
    {
        // A first byte with nothing after it counts as a letter of its own.
        return m_rest.size() > 1 && beginsDoubleByte(m_codePage, uint8_t(m_rest[0])) ? 2 : 1;
    }

    std::string_view takeLetter() { return take(letterLength()); }

    /// Where a mark stands, passing over the letters of two bytes.
    size_t find(char mark) const
    {
        for (size_t at = 0; at < m_rest.size(); ++at) {
            if (m_rest[at] == mark)
                return at;
            // Steps over the second byte; the loop's own step passes the first.
            at += at + 1 < m_rest.size() && beginsDoubleByte(m_codePage, uint8_t(m_rest[at])) ? 1 : 0;
        }
        return m_rest.npos;
    }

    std::string_view take(size_t count)
    {
        // A count past the end takes what is left. So a quote that is never closed runs to the end
        // of the format, and taking its closing mark then takes nothing.
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    const std::pair<std::string_view, Kind>* wordAtStart() const
    {
        const auto* found =
            std::ranges::find_if(words, [&](const auto& word) { return startsWithIgnoringCase(m_rest, word.first); });
        return found == std::end(words) ? nullptr : found;
    }

    static void add(Section& section, Kind kind, std::string_view text, int width = 1)
    {
        section.elements.push_back({kind, std::string(text), width});
    }

    // The order of the branches counts: quotes and escapes come before the marks, so that what
    // they cover is not read as a field or a digit.
    void readElement(Section& section)
    {
        const char first = m_rest[0];
        if (first == '"') {
            take(1);
            add(section, Literal, take(find('"')));
            take(1);
        } else if (first == '*' && !section.fills) {
            // A character that fills the cell's width; a second one shows once.
            take(1);
            // The mark tells the filling character from ordinary text.
            add(section, Literal, sheet_reader::fillMark + std::string(takeLetter()));
            section.fills = true;
        } else if (first == '\\' || first == '*') {
            take(1);
            add(section, Literal, takeLetter());
        } else if (first == '_') {
            // Room for a character, such as that of the parenthesis around negative numbers.
            take(1);
            // The character is read and dropped; one blank stands for it whatever its width.
            takeLetter();
            add(section, Literal, " ");
        } else if (first == '[' && find(']') != m_rest.npos) {
            take(1);
            readBracket(section, take(find(']')));
            take(1);
        } else if (const auto* word = wordAtStart()) {
            // The element keeps the format's own spelling, so am/pm shows am or pm in small
            // letters.
            add(section, word->second, take(word->first.size()));
        } else if (const auto* field = rowOf(fieldLetters, first)) {
            // The length of the run chooses the form: m or mm a number, mmm a short name, mmmm the
            // full one.
            const size_t width = runOf(m_rest);
            add(section, field->second, take(width), int(width));
        } else if ((first == 'E' || first == 'e') && m_rest.size() > 1 && (m_rest[1] == '+' || m_rest[1] == '-')) {
            add(section, Exponent, take(2));
        } else if (const auto* mark = rowOf(numberMarks, first)) {
            // One element for each mark, unlike the runs of date letters, so that places can be
            // counted as elements.
            add(section, mark->second, take(1));
        } else {
            add(section, Literal, takeLetter());
        }
    }

    /// Nothing where the text after the mark is no number.
    static std::optional<FormatText::Condition> conditionOf(std::string_view inside)
    {
        for (const auto& [mark, test] : conditionTests) {
            if (!inside.starts_with(mark))
                continue;
            const std::string_view bound = trimmed(inside.substr(mark.size()));
            double number = 0;
            const auto [end, error] = std::from_chars(bound.data(), bound.data() + bound.size(), number);
            // The whole of the text must be a number: >=100 is a condition, >=100x is none.
            if (error != std::errc() || end != bound.data() + bound.size())
                return std::nullopt;
            return FormatText::Condition{test, number};
        }
        return std::nullopt;
    }

    /// A colour, a condition, an elapsed time, or a currency; languages and numbered colours are passed over.
    static void readBracket(Section& section, std::string_view inside)
    {
        // Conditions and colours belong to the section wherever they stand in it, and a later one
        // replaces an earlier one.
        if (const std::optional<FormatText::Condition> condition = conditionOf(inside)) {
            section.condition = condition;
            return;
        }
        for (const auto& [name, color] : colorNames) {
            if (equalsIgnoringCase(inside, name)) {
                section.color = color;
                return;
            }
        }
        if (inside.empty())
            return;
        // The run must fill the brackets: [hh] is elapsed hours of width 2. In the branch for
        // currencies, $USD-409 leaves USD and $-409 an empty text; without a minus everything
        // after the $ is kept.
        if (const auto* elapsed = rowOf(elapsedLetters, inside[0]); elapsed && runOf(inside) == inside.size()) {
            add(section, elapsed->second, inside, int(inside.size()));
        } else if (inside[0] == '$') {
            // A currency's symbol, perhaps with its language after a minus.
            add(section, Literal, inside.substr(1, inside.find('-') - 1));
        }
    }

    static void settle(Section& section)
    {
        std::vector<Element>& elements = section.elements;
        // Both flags are set before settling, since settleDate turns an @ into literal text. A
        // single date or time field makes the whole section a date.
        section.isText = std::ranges::any_of(elements, [](const Element& e) { return e.kind == Text; });
        section.isDate = std::ranges::any_of(elements, [](const Element& e) { return isField(e.kind); });
        section.isDate ? settleDate(elements) : settleNumber(elements);
    }

    /// The field before or after one, past the literal text between them.
    static const Element* neighbourField(const std::vector<Element>& elements, size_t index, int step)
    {
        // The index is signed so that a search to the left can end below 0.
        for (auto i = ptrdiff_t(index) + step; i >= 0 && i < std::ssize(elements); i += step) {
            if (isField(elements[i].kind))
                return &elements[i];
        }
        return nullptr;
    }

    /// An m after hours or before seconds counts minutes. A point and zeros after seconds show their fraction.
    static void settleDate(std::vector<Element>& elements)
    {
        for (size_t i = 0; i < elements.size(); ++i) {
            Element& element = elements[i];
            // In h:mm the hours before make it minutes, in mm:ss the seconds after do, and in
            // d/m/yy it stays a month. From three letters on it is always a month's name.
            if (element.kind == Month && element.width <= 2) {
                const Element* before = neighbourField(elements, i, -1);
                const Element* after = neighbourField(elements, i, 1);
                if ((before && (before->kind == Hour || before->kind == ElapsedHours))
                    || (after && (after->kind == Second || after->kind == ElapsedSeconds)))
                    element.kind = Minute;
            }
        }
        // A new list, as a point and its zeros become one element: ss.00 ends as Second and a
        // Tenths of width 2.
        std::vector<Element> settled;
        for (size_t i = 0; i < elements.size(); ++i) {
            const Element& element = elements[i];
            const bool afterSeconds =
                !settled.empty() && (settled.back().kind == Second || settled.back().kind == ElapsedSeconds);
            size_t zeros = 0;
            while (i + 1 + zeros < elements.size() && elements[i + 1 + zeros].kind == Digit
                   && elements[i + 1 + zeros].text == "0")
                ++zeros;
            if (element.kind == Point && afterSeconds && zeros > 0) {
                settled.push_back({Tenths, "." + std::string(zeros, '0'), int(zeros)});
                // Passes the zeros; the loop's own step passes the point.
                i += zeros;
            } else {
                // Marks for numbers mean nothing in a date, so the bars in d/m/yy show as they
                // are.
                settled.push_back({isField(element.kind) ? element.kind : Literal, element.text, element.width});
            }
        }
        elements = std::move(settled);
    }

    /// Commas group the thousands between digits, and scale the number after them; a bar stands between digits.
    static void settleNumber(std::vector<Element>& elements)
    {
        // Beyond either end it answers Literal, so a mark at the edge has no digit beside it.
        const auto kindAt = [&](ptrdiff_t i) {
            return i >= 0 && i < std::ssize(elements) ? elements[i].kind : Literal;
        };
        // A denominator of digits is one that the format fixes.
        const auto isDenominator = [&](ptrdiff_t i) {
            return kindAt(i) == Digit
                   || (kindAt(i) == Literal && i < std::ssize(elements) && !elements[i].text.empty()
                       && std::ranges::all_of(elements[i].text, isDigit));
        };
        bool afterPoint = false, barSeen = false, exponentSeen = false;
        for (ptrdiff_t i = 0; i < std::ssize(elements); ++i) {
            Element& element = elements[i];
            if (element.kind == Grouping) {
                ptrdiff_t before = i - 1, after = i + 1;
                // Earlier commas are settled already and may be of either kind, while those after
                // are still Grouping.
                while (kindAt(before) == Grouping || kindAt(before) == Thousandth)
                    --before;
                while (kindAt(after) == Grouping)
                    ++after;
                // In #,##0 the comma groups. In 0,, both commas scale, so 5000000 shows as 5. A
                // comma with no digit before it is plain text.
                if (kindAt(before) != Digit)
                    element.kind = Literal;
                else if (kindAt(after) != Digit || afterPoint)
                    element.kind = Thousandth;
            } else if (element.kind == Bar) {
                // fractionText relies on this: it reads the first element after the bar without a
                // check.
                if (barSeen || kindAt(i - 1) != Digit || !isDenominator(i + 1))
                    element.kind = Literal;
                // Set even if this bar became literal text, so only a section's first bar can make
                // a fraction.
                barSeen = true;
            } else if (element.kind == Exponent) {
                if (exponentSeen || kindAt(i + 1) != Digit)
                    element.kind = Literal;
                exponentSeen = true;
            } else if (element.kind == Point) {
                afterPoint = true;
            }
        }
    }

    std::string_view m_rest;
    int m_codePage;
};

} // namespace

FormatText::FormatText(std::string_view text, int codePage)
    : m_sections(Parser(text, codePage).sections())
{
    // The fourth section is for texts; so is a last one that shows them.
    if (m_sections.size() == mostSections || m_sections.back().isText)
        m_textSection = m_sections.size() - 1;
    // The sections in front of the one for texts serve numbers: 0;-0;@ leaves two, and @ alone
    // leaves none.
    m_numberSections = std::min(m_textSection.value_or(m_sections.size()), mostSections - 1);
}

bool FormatText::Condition::isMetBy(double value) const
{
    // Compares the value before it is rounded for display: 0.999 does not meet >=1, though a
    // format without decimals shows it as 1.
    switch (test) {
    case Test::Less:
        return value < bound;
    case Test::LessOrEqual:
        return value <= bound;
    case Test::Equal:
        return value == bound;
    case Test::NotEqual:
        return value != bound;
    case Test::GreaterOrEqual:
        return value >= bound;
    case Test::Greater:
        return value > bound;
    }
    return false;
}

bool FormatText::Condition::isMetOnlyByNegatives() const
{
    // Zero decides the borders: <0 holds for negatives alone, but <=0 also takes in zero, while
    // <=-1 and =-3 do not. The remaining tests can be met by positive numbers.
    return (test == Test::Less && bound <= 0) || ((test == Test::LessOrEqual || test == Test::Equal) && bound < 0);
}

/// Where the sections name their numbers, the first whose condition the value meets shows it, and the last shows
/// those that meet none, with their sign. Otherwise the sections are for positive numbers, negative ones and zero.
FormatText::Choice FormatText::numberSection(double value) const
{
    // No section, so number() falls back to the General format.
    if (m_numberSections == 0)
        return {nullptr, false};
    const std::span sections = std::span(m_sections).first(m_numberSections);
    if (std::ranges::any_of(sections, [](const Section& s) { return s.condition.has_value(); })) {
        for (const Section& section : sections) {
            // The first match wins, so the order of overlapping conditions counts. The pointer
            // leads into m_sections and lasts no longer than this object.
            if (section.condition && section.condition->isMetBy(value))
                return {&section, !section.condition->isMetOnlyByNegatives()};
        }
        return {&sections.back(), true};
    }
    // Only a section of its own for negative numbers leaves out their sign.
    if (value < 0 && m_numberSections >= 2)
        return {&m_sections[1], false};
    // With fewer than three sections zero goes to the first, as positive numbers do.
    if (value == 0 && m_numberSections >= 3)
        return {&m_sections[2], false};
    return {&m_sections[0], true};
}

Shown FormatText::number(double value, NumberSetting setting) const
{
    const auto [section, keepsSign] = numberSection(value);
    // Infinities, NaN and numbers that meet a section for texts show as General, without the
    // section's colour.
    if (!std::isfinite(value) || !section || section->isText)
        return {displayText(DisplayCode::General, value, setting)};
    // The value keeps its sign here. dateText refuses a negative one, so the result has no text
    // but still carries the colour.
    if (section->isDate)
        return {dateText(*section, value, setting.datesFrom1904), section->color, section->fills};
    // numberText gets the size alone, and the minus goes in front of everything: -5 in $0 shows as
    // -$5. In 0;(0) the second section drops the sign and gives (5).
    return {(keepsSign && value < 0 ? "-" : "") + numberText(*section, std::abs(value), setting), section->color,
            section->fills};
}

std::optional<Shown> FormatText::label(std::string_view text) const
{
    // Tells the caller that the format says nothing about texts.
    if (!m_textSection)
        return std::nullopt;
    const Section& section = m_sections[*m_textSection];
    std::string shown;
    // The format "Item "@ shows A1 as Item A1. A fourth section with neither @ nor General shows
    // its own marks and leaves the text out.
    for (const Element& element : section.elements)
        shown += element.kind == Text || element.kind == General ? text : std::string_view(element.text);
    return Shown{shown, section.color, section.fills};
}

} // namespace glancer::excel
