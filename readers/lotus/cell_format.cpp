/*
 * Writes a number as a cell shows it. The type and the decimals come from the bits, and numberText
 * picks a helper by the type. Texts end in a space where a closing parenthesis would stand, and
 * framed puts the parentheses in when the format asks for them.
 */
#include "readers/lotus/cell_format.h"

#include "codec/number_text.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>

namespace glancer::lotus {

namespace {

// The values are those of the three type bits. 5 and 6 have no name here and end up as general
// text.
enum class Type { Fixed, Scientific, Currency, Percent, Comma, Special = 7 };

constexpr int barGraph = 0;
constexpr double longestBar = 256;

struct CalendarForm {
    int special;
    std::string_view form;
    std::string_view dayZero = {}; ///< which lies in a month without a name or number
};

constexpr CalendarForm calendarForms[] = {
    {2, "{day:02}-{name}-{year:02} ", "00--00 "},
    {3, "{day:02}-{name} ", "00- "},
    {4, "{name}-{year:02} ", "-00 "},
    {9, "{month:02}/{day:02}/{year:02} ", "00/00/00 "},
    {10, "{month:02}/{day:02} ", "00/00 "},
    {7, "{clock:02}:{minute:02}:{second:02} {half} "},
    {8, "{clock:02}:{minute:02} {half} "},
    {11, "{hour:02}:{minute:02}:{second:02} "},
    {12, "{hour:02}:{minute:02} "},
};

std::string calendarText(const CalendarForm& calendar, double value, int width)
{
    // The forms for times are the ones without a text for day zero.
    const bool showsTime = calendar.dayZero.empty();
    if (showsTime)
        return *serialText(calendar.form, value);
    const auto date = SerialDate::of(value);
    // A number that is no date fills the cell with asterisks: 18 for a width of 9, but 10 for very
    // narrow or very wide columns.
    if (!date)
        return std::string(width <= 5 || width >= 128 ? 10 : 2 * width, '*');
    if (date->day == 0)
        return std::string(calendar.dayZero);
    // The year 2000 is written 00, but 2001 in full.
    const bool withCentury = date->year > 2000;
    return *serialText(withCentury ? replaced(calendar.form, "{year:02}", std::to_string(date->year)) : calendar.form,
                       value);
}

std::string generalText(double value, int width)
{
    constexpr int mostDecimals = 15;
    constexpr int aroundMantissa = 7;
    const std::string text = shortText(value, mostDecimals);
    // A tiny number such as 1e-20 rounds to zero at 15 decimals, so it goes to scientific form. A
    // width of 12 leaves it 5 decimals.
    if (value != 0 && (text == "0" || text == "-0"))
        return scientificText(value, width > aroundMantissa ? std::min(width - aroundMantissa, 10) : 2) + ' ';
    if (std::ssize(text) < width)
        return text + ' ';
    // Only decimals may be cut off: in a width of 5, 3.14159 becomes 3.14 and a space. If the
    // point lies beyond the width or there is none, cutting would change the magnitude, so
    // scientific form is used.
    return (text.find('.') < size_t(width) ? text.substr(0, width - 1) : scientificText(value, 2)) + ' ';
}

std::string specialText(int special, double value, int width)
{
    if (special == barGraph)
        return std::string(size_t(std::min(std::abs(value), longestBar)), value < 0 ? '-' : '+');
    const auto* calendar = std::ranges::find(calendarForms, special, &CalendarForm::special);
    return calendar != std::end(calendarForms) ? calendarText(*calendar, value, width) : generalText(value, width);
}

} // namespace

std::string CellFormat::numberText(double value, int width) const
{
    if (!std::isfinite(value))
        return errorText();
    // 0x22 is currency with 2 decimals. The default 0xFF is special form 15, which is no calendar
    // form and so gives general text.
    const int decimals = bits & 0x0F;
    switch (Type(bits >> 4 & 7)) {
    case Type::Fixed:
        return framed(fixedText(value, decimals) + ' ');
    case Type::Scientific:
        return framed(scientificText(value, decimals) + ' ');
    case Type::Currency:
        return framed(amountText(value, decimals, "$"));
    case Type::Percent:
        return framed(percentText(value, decimals));
    case Type::Comma:
        return framed(amountText(value, decimals, ""));
    case Type::Special:
        return framed(specialText(decimals, value, width));
    }
    return framed(generalText(value, width));
}

std::string CellFormat::framed(std::string text) const
{
    if (!inParentheses())
        return text;
    // The parenthesis takes the place of the final space, so the text grows by one character and
    // not two.
    if (text.ends_with(' '))
        text.pop_back();
    return '(' + text + ')';
}

} // namespace glancer::lotus
