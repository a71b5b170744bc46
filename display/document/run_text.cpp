/*
 * Turns runs and paragraphs into UTF-8 text: paragraphText joins what runText makes of each run. A
 * run of bytes is converted according to its face, with a table of its own for symbolFace, and a
 * field is formatted from the values passed in. Nothing is kept between calls, so the same field
 * can be asked for again with another page.
 */
#include "display/document/run_text.h"

#include "codec/charsets.h"
#include "platform/text.h"

#include <algorithm>
#include <ctime>
#include <fmt/core.h>

namespace glancer::document {

namespace {

constexpr std::pair<char, std::string_view> symbols[] = {
    {'\x6E', "■"}, {'\x71', "❑"}, {'\x72', "❒"}, {'\x77', "◆"}, {'\x9F', "•"}, {'\xA1', "○"},
    {'\xA8', "□"}, {'\xD8', "➢"}, {'\xFC', "✓"}, {'\xFD', "☒"}, {'\xFE', "☑"},
};

std::string symbolText(std::string_view bytes)
{
    std::string text;
    for (const char& byte : bytes) {
        // A byte that the table lacks goes through the ordinary conversion, so it is not lost.
        const auto* known = std::ranges::find(symbols, byte, &std::pair<char, std::string_view>::first);
        text += known != std::end(symbols) ? std::string(known->second) : toUtf8({&byte, 1});
    }
    return text;
}

std::string romanNumeral(int number)
{
    // Must run from the highest value down, with the subtractive pairs in their places: 1994 takes
    // M, CM, XC and IV. Zero and negative numbers match no step and give empty text.
    constexpr std::pair<int, std::string_view> steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                          {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                          {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string text;
    for (const auto& [value, letters] : steps) {
        for (; number >= value; number -= value)
            text += letters;
    }
    return text;
}

/// Pages count from 1: page 27 is AA.
std::string pageLetters(int page)
{
    // The letters helper counts from 0, so page 27 asks it for 26. Pages below 1 give empty text.
    return page > 0 ? letters(page - 1) : "";
}

std::string pageText(int page, Numbering numbering)
{
    switch (numbering) {
    case Numbering::LowerLetters:
        return toLower(pageLetters(page));
    case Numbering::UpperLetters:
        return pageLetters(page);
    case Numbering::LowerRoman:
        return toLower(romanNumeral(page));
    case Numbering::UpperRoman:
        return romanNumeral(page);
    // The numbering is cast from a byte in the document, so unlisted values arrive here too and
    // are written in digits.
    default:
        return std::to_string(page);
    }
}

std::string dateText(std::chrono::year_month_day date, DateFormat format)
{
    constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    constexpr const char* weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int year = int(date.year());
    const auto month = unsigned(date.month());
    const auto day = unsigned(date.day());
    switch (format) {
    case DateFormat::Short:
        // March 5, 1994 becomes 3/5/94 here and 03/05/1994 in the default case.
        return fmt::format("{}/{}/{:02}", month, day, year % 100);
    case DateFormat::Long:
        return fmt::format("{} {}, {}", months[month - 1], day, year);
    case DateFormat::DayFirst:
        return fmt::format("{} {} {}", day, months[month - 1], year);
    case DateFormat::WithWeekday:
        // The encoding counts from Sunday as 0, which the order of weekdays must match. The names
        // are indexed unchecked, so the date must be a valid one.
        return fmt::format("{}, {}", weekdays[std::chrono::weekday(date).c_encoding()],
                           dateText(date, DateFormat::Long));
    default:
        return fmt::format("{:02}/{:02}/{}", month, day, year);
    }
}

std::string fieldValue(Field field, const FieldValues& values)
{
    // The variety byte has no meaning of its own: it is a numbering for page numbers and a format
    // for dates. Other kinds ignore it and give the document's name.
    if (field.kind == FieldKind::PageNumber)
        return pageText(values.page, Numbering(field.variety));
    return field.kind == FieldKind::Date ? dateText(values.date, DateFormat(field.variety)) : values.documentName;
}

} // namespace

std::chrono::year_month_day FieldValues::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Takes the day in the local time zone, so near midnight it can differ from the day in UTC.
    // The result goes into a local buffer, not one shared between threads.
    localtime_r(&now, &local);
    return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

std::string_view faceOf(const CharacterFormat& format, const Document& document)
{
    // A negative number turns into a huge one in this cast, so the single comparison below catches
    // both ends. The view returned points into the document's faces and lasts only as long as they
    // stay unchanged.
    const auto number = size_t(format.font.number);
    return number < document.faces.size() ? document.faces[number] : std::string_view();
}

std::string runText(const Run& run, const Document& document, const FieldValues& values)
{
    if (const auto* bytes = std::get_if<std::string>(&run.content)) {
        const std::string_view face = faceOf(run.format, document);
        return face == symbolFace ? symbolText(*bytes)
                                  : toUtf8(*bytes, face == "Symbol" ? Charset::Symbol : Charset::Ansi);
    }
    const auto* field = std::get_if<Field>(&run.content);
    return field ? fieldValue(*field, values) : std::string();
}

std::string paragraphText(const Paragraph& paragraph, const Document& document, const FieldValues& values)
{
    std::string text;
    for (const Run& run : paragraph.runs)
        text += runText(run, document, values);
    return text;
}

} // namespace glancer::document
