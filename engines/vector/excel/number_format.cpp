/*
 * Turns a number into text by one of a fixed set of built-in formats. formatCode() first maps the
 * index from a file, whose meaning depends on the file's version, to a code that holds for the
 * three versions. That code is a row of the table of formats, and in xlFormatNumber() the row's
 * style chooses how the text is written. The order of the rows thus has to agree with the numbers
 * in formatCode().
 */
#include "engines/vector/excel/number_format.h"

#include "codec/number_text.h"

#include <cmath>
#include <fmt/format.h>
#include <span>

namespace glancer::excel {

namespace {

// Currency and Accounts differ just by the dollar sign; both put a negative number in brackets,
// where Grouped gives it a minus.
enum class Style { General, Fixed, Grouped, Currency, Accounts, Percent, Scientific, Moment, Fraction };

struct Format {
    Style style = Style::General;
    int digits = 0;           ///< of the decimals, or of the denominator
    std::string_view pattern; ///< of a moment
};

using enum Style;

/// By their codes.
constexpr Format formats[] = {
    {General},
    {Fixed, 0},
    {Fixed, 2},
    {Grouped, 0},
    {Grouped, 2},
    {Currency, 0},
    {Currency, 0},
    {Currency, 2},
    {Currency, 2},
    {Percent, 0},
    {Percent, 2},
    {Scientific},
    {Moment, 0, "{month}/{day}/{year:02}"},
    {Moment, 0, "{day}-{name}-{year:02}"},
    {Moment, 0, "{day}-{name}"},
    {Moment, 0, "{name}-{year:02}"},
    {Moment, 0, "{clock}:{minute:02} {half}"},
    {Moment, 0, "{clock}:{minute:02}:{second:02} {half}"},
    {Moment, 0, "{hour}:{minute:02}"},
    {Moment, 0, "{hour}:{minute:02}:{second:02}"},
    {Moment, 0, "{month}/{day}/{year:02} {hour}:{minute:02}"},
    {General},
    {Accounts, 0},
    {Accounts, 0},
    {Accounts, 2},
    {Accounts, 2},
    {Fraction, 1},
    {Fraction, 2},
};

std::string general(double value)
{
    constexpr double largestWhole = 1e15;
    constexpr size_t longestPlain = 8;
    if (value == std::trunc(value) && std::abs(value) < largestWhole)
        return fmt::to_string(int64_t(value));
    // A fraction gets two decimals while that takes up to eight characters: 12345.67 stays as it
    // is, but 123456.7 would need nine and becomes 1.23E+05.
    const std::string plain = fmt::format("{:.2f}", value);
    return plain.size() <= longestPlain ? plain : fmt::format("{:.2E}", value);
}

/// Without a sign.
std::string grouped(double value, int decimals)
{
    return withThousands(fmt::format("{:.{}f}", std::abs(value), decimals));
}

std::string accounts(double value, int decimals, std::string_view currency)
{
    // A positive number ends in a space where a negative one has its bracket, so their digits line
    // up at the right: 12.5 in dollars gives "$12.50 " and -12.5 gives "($12.50)".
    return fmt::format(fmt::runtime(value < 0 ? "({}{})" : "{}{} "), currency, grouped(value, decimals));
}

std::string moment(std::string_view pattern, double value, DateSystem dates)
{
    if (value < 0)
        return {};
    return serialText(pattern, value + (dates == DateSystem::From1904 ? daysFrom1900To1904 : 0)).value_or("");
}

} // namespace

int formatCode(int version, int index)
{
    static constexpr int biff2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    static constexpr int biff3[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 26, 27,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25};
    static constexpr int biff4[] = {0,  1,  2,  3,  4,  22, 23, 24, 25, 5,  6,  7,  8, 9,
                                    10, 11, 26, 27, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const std::span<const int> byVersion[] = {biff2, biff3, biff4};
    // The version has to be 2, 3 or 4. Index 5 is code 5 in the first two tables, but in BIFF 4 it
    // is code 22, without the dollar sign.
    const std::span<const int> codes = byVersion[version - 2];
    return index < std::ssize(codes) ? codes[index] : 0;
}

std::string xlFormatNumber(int code, double value, DateSystem dates)
{
    // An infinity or NaN goes to the general format whatever its code, and is written as inf or
    // nan.
    const auto& [style, digits, pattern] = formats[std::isfinite(value) ? code : 0];
    switch (style) {
    case General:
        break;
    case Fixed:
        return fmt::format("{:.{}f}", value, digits);
    case Grouped:
        return (value < 0 ? "-" : "") + grouped(value, digits);
    case Currency:
        return accounts(value, digits, "$");
    case Accounts:
        return accounts(value, digits, "");
    case Percent:
        return fmt::format("{:.{}f}%", value * 100, digits);
    case Scientific:
        return fmt::format("{:.2E}", value);
    case Moment:
        return moment(pattern, value, dates);
    case Fraction:
        return fractionText(value, digits);
    }
    return general(value);
}

} // namespace glancer::excel
