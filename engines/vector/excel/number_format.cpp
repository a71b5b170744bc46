#include "engines/vector/excel/number_format.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <span>

namespace glancer::excel {

namespace {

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
    {Moment, 0, "{m}/{d}/{y:02}"},
    {Moment, 0, "{d}-{mmm}-{y:02}"},
    {Moment, 0, "{d}-{mmm}"},
    {Moment, 0, "{mmm}-{y:02}"},
    {Moment, 0, "{h12}:{min:02} {half}"},
    {Moment, 0, "{h12}:{min:02}:{s:02} {half}"},
    {Moment, 0, "{h}:{min:02}"},
    {Moment, 0, "{h}:{min:02}:{s:02}"},
    {Moment, 0, "{m}/{d}/{y:02} {h}:{min:02}"},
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
    const std::string plain = fmt::format("{:.2f}", value);
    return plain.size() <= longestPlain ? plain : fmt::format("{:.2E}", value);
}

/// Without a sign.
std::string grouped(double value, int decimals)
{
    std::string text = fmt::format("{:.{}f}", std::abs(value), decimals);
    for (int at = int(std::min(text.find('.'), text.size())) - 3; at > 0; at -= 3)
        text.insert(at, ",");
    return text;
}

std::string accounts(double value, int decimals, std::string_view currency)
{
    return fmt::format(fmt::runtime(value < 0 ? "({}{})" : "{}{} "), currency, grouped(value, decimals));
}

/// Day 1 is the first of 1900, a year which the spreadsheet takes for a leap year.
std::chrono::year_month_day dateOf(int serial)
{
    using namespace std::chrono;
    constexpr int leapDay = 60;
    if (serial <= leapDay)
        return serial <= 31 ? 1900y / January / serial : 1900y / February / (serial - 31);
    return sys_days(1900y / March / 1) + days(serial - leapDay - 1);
}

std::string moment(std::string_view pattern, double value, DateSystem dates)
{
    using namespace fmt::literals;
    constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    constexpr int daysBefore1904 = 1462;
    constexpr int lastDay = 2958465;
    const double day = std::trunc(value) + (dates == DateSystem::From1904 ? daysBefore1904 : 0);
    const bool isTimeAlone = pattern.starts_with("{h");
    if (value < 0 || (day > lastDay && !isTimeAlone))
        return {};

    const auto date = dateOf(isTimeAlone ? 0 : int(day));
    const auto month = unsigned(date.month());
    const int seconds = int((value - std::trunc(value)) * 86400 + 0.5);
    const int hour = seconds / 3600 % 24;
    return fmt::format(fmt::runtime(pattern), "y"_a = int(date.year()) % 100, "m"_a = month,
                       "mmm"_a = months[month - 1], "d"_a = unsigned(date.day()), "h"_a = hour,
                       "h12"_a = (hour + 11) % 12 + 1, "min"_a = seconds / 60 % 60, "s"_a = seconds % 60,
                       "half"_a = hour < 12 ? "AM" : "PM");
}

std::string fraction(double value, int digits)
{
    double whole = std::trunc(std::abs(value));
    const double rest = std::abs(value) - whole;
    int numerator = 0, denominator = 1;
    for (int q = 2; q < std::pow(10, digits); ++q) {
        const int p = int(rest * q + 0.5);
        if (std::abs(rest - double(p) / q) < std::abs(rest - double(numerator) / denominator))
            std::tie(numerator, denominator) = std::pair(p, q);
    }
    if (numerator == denominator) {
        ++whole;
        numerator = 0;
    }

    const char* sign = value < 0 && (whole != 0 || numerator != 0) ? "-" : "";
    if (numerator == 0)
        return fmt::format("{}{:.0f}{:{}}", sign, whole, "", 2 * digits + 2);
    const std::string part = fmt::format("{:>{}}/{:<{}}", numerator, digits, denominator, digits);
    return whole == 0 ? sign + part : fmt::format("{}{:.0f} {}", sign, whole, part);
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
    const std::span<const int> codes = byVersion[version - 2];
    return index < std::ssize(codes) ? codes[index] : 0;
}

std::string xlFormatNumber(int code, double value, DateSystem dates)
{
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
        return fraction(value, digits);
    }
    return general(value);
}

} // namespace glancer::excel
