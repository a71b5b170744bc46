#include "readers/excel/number_format.h"

#include "platform/text.h"
#include "readers/excel/format_text.h"

#include <algorithm>

namespace glancer::excel {

namespace {

using enum DisplayCode;

constexpr bool inRed = true;

struct KnownFormat {
    struct {
        DisplayCode code;
        bool negativeInRed = false;
    } format;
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

NumberFormat NumberFormat::fromText(std::string_view text, int codePage)
{
    // Some programs write it in capitals, or leave it out.
    if (text.empty() || equalsIgnoringCase(text, "General"))
        return {};
    for (const KnownFormat& known : knownFormats) {
        if (text == known.text || text == known.otherText)
            return {known.format.code, known.format.negativeInRed};
    }
    return {.ownText = std::make_shared<const FormatText>(text, codePage)};
}

} // namespace glancer::excel
