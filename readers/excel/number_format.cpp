#include "readers/excel/number_format.h"

#include "platform/text.h"

#include <algorithm>

namespace glancer::excel {

namespace {

using enum DisplayCode;

constexpr bool inRed = true;

struct KnownFormat {
    NumberFormat format;
    std::string_view text;
    std::string_view otherText = text;
};

constexpr KnownFormat knownFormats[] = {
    {{Whole}, "0"},
    {{TwoDecimals}, "0.00"},
    {{Grouped}, "#,##0"},
    {{GroupedCents}, "#,##0.00"},
    {{Dollars}, "$#,##0 ;($#,##0)", R"x("$"#,##0_);\("$"#,##0\))x"},
    {{Dollars, inRed}, "$#,##0 ;[Red]($#,##0)", R"x("$"#,##0_);[Red]\("$"#,##0\))x"},
    {{DollarsCents}, "$#,##0.00 ;($#,##0.00)", R"x("$"#,##0.00_);\("$"#,##0.00\))x"},
    {{DollarsCents, inRed}, "$#,##0.00 ;[Red]($#,##0.00)", R"x("$"#,##0.00_);[Red]\("$"#,##0.00\))x"},
    {{Percent}, "0%"},
    {{PercentTwoDecimals}, "0.00%"},
    {{Scientific}, "0.00E+00"},
    {{MonthDayYear}, "m/d/yy"},
    {{DayMonthYear}, "d-mmm-yy", R"(d\-mmm\-yy)"},
    {{DayMonth}, "d-mmm", R"(d\-mmm)"},
    {{MonthYear}, "mmm-yy", R"(mmm\-yy)"},
    {{HalfDayMinutes}, "h:mm AM/PM", R"(h:mm\ AM/PM)"},
    {{HalfDaySeconds}, "h:mm:ss AM/PM", R"(h:mm:ss\ AM/PM)"},
    {{Minutes}, "h:mm"},
    {{Seconds}, "h:mm:ss"},
    {{DateAndTime}, "m/d/yy h:mm", R"(m/d/yy\ h:mm)"},
    {{PaddedDayMonthYear}, "dd-mmm-yy"},
    {{Bracketed}, "#,##0 ;(#,##0)", R"(#,##0_);\(#,##0\))"},
    {{Bracketed, inRed}, "#,##0 ;[Red](#,##0)", R"(#,##0_);[Red]\(#,##0\))"},
    {{BracketedCents}, "#,##0.00 ;(#,##0.00)", R"(#,##0.00_);\(#,##0.00\))"},
    {{BracketedCents, inRed}, "#,##0.00 ;[Red](#,##0.00)", R"(#,##0.00_);[Red]\(#,##0.00\))"},
    {{Fraction}, R"(#\ ?/?)"},
    {{FineFraction}, R"(#\ ??/??)"},
    {{Day}, "d", "dd"},
    {{Month}, "mmm"},
    {{MinuteSecond}, "mm:ss"},
    {{Elapsed}, "[h]:mm:ss"},
    {{PercentOneDecimal}, "0.0%"},
    {{OneDecimal}, "0.0"},
    {{ThreeDecimals}, "0.000"},
    {{AccountDollars}, R"x(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))x"},
    {{AccountDollarsCents}, R"x(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))x"},
    {{Account}, R"x(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))x"},
    {{AccountCents}, R"x(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))x"},
    {{Hidden}, ";;;"},
};

/// What an unknown format's text hints at.
struct Marks {
    bool dollar, percent, thousands, decimals, bracket, year, month, day, hour, minute, second, halfDay;

    static Marks of(std::string_view text);
    DisplayCode code() const;
};

/// In order of preference, where one begins another.
constexpr std::pair<std::string_view, bool Marks::*> markTexts[] = {
    {"$", &Marks::dollar},  {"%", &Marks::percent}, {",#", &Marks::thousands}, {".0", &Marks::decimals},
    {"yy", &Marks::year},   {"mmm", &Marks::month}, {"mm", &Marks::minute},    {"m", &Marks::month},
    {"d", &Marks::day},     {"h", &Marks::hour},    {"s", &Marks::second},     {"A", &Marks::halfDay},
    {"P", &Marks::halfDay},
};

std::string_view after(std::string_view text, char end)
{
    const size_t found = text.find(end, 1);
    return found == text.npos ? "" : text.substr(found + 1);
}

/// Brackets hold a colour, a condition or a language, whose letters mean nothing; or a currency or an elapsed time.
bool isRemark(std::string_view bracket)
{
    const std::string_view inside = bracket.substr(1, bracket.find(']') - 1);
    const bool isCurrency = inside.starts_with('$') && !inside.starts_with("$-");
    return !isCurrency && inside.find_first_not_of("hms") != inside.npos;
}

Marks Marks::of(std::string_view text)
{
    Marks marks{};
    while (!text.empty()) {
        const auto mark = std::ranges::find_if(markTexts, [&](auto& row) { return text.starts_with(row.first); });
        if (mark != std::end(markTexts)) {
            marks.*mark->second = true;
            text.remove_prefix(mark->first.size());
        } else if (text.starts_with('[')) {
            marks.bracket = true;
            text = isRemark(text) ? after(text, ']') : text.substr(1);
        } else {
            text = text.starts_with('"') ? after(text, '"') : text.substr(1);
        }
    }
    return marks;
}

DisplayCode Marks::code() const
{
    if (dollar)
        return decimals ? DollarsCents : Dollars;
    if (thousands && bracket)
        return decimals ? BracketedCents : Bracketed;
    if (thousands)
        return decimals ? GroupedCents : Grouped;
    if (decimals)
        return percent ? PercentTwoDecimals : TwoDecimals;
    if (percent)
        return Percent;
    if (year)
        return hour || day ? DateAndTime : MonthYear;
    if (month || day)
        return hour ? DateAndTime : DayMonth;
    if (second)
        return halfDay ? HalfDaySeconds : Seconds;
    if (halfDay)
        return HalfDayMinutes;
    return hour || minute ? Minutes : General;
}

} // namespace

NumberFormat NumberFormat::builtIn(int index)
{
    // Display codes, negative where negative numbers are red.
    constexpr int8_t codes[] = {0,  1,  2,  3,  4,   5,  -5,  6,  -6, 7,  8,  9,  22, 23, 10, 11, 12,
                                13, 14, 15, 16, 17,  18, 0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                0,  0,  0,  20, -20, 21, -21, 33, 31, 34, 32, 26, 27, 26, 9,  0};
    const int code = index < std::ssize(codes) ? codes[index] : 0;
    return {DisplayCode(std::abs(code)), code < 0};
}

NumberFormat NumberFormat::fromText(std::string_view text)
{
    // Some programs write it in capitals, and its A would make it a time.
    if (equalsIgnoringCase(text, "General"))
        return {};
    for (const KnownFormat& known : knownFormats) {
        if (text == known.text || text == known.otherText)
            return known.format;
    }
    return {Marks::of(text).code()};
}

} // namespace glancer::excel
