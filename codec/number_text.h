#pragma once

// Finite numbers as spreadsheets show them: to 15 significant digits, with ties rounded away from zero.

#include <optional>
#include <string>

namespace glancer {

std::string fixedText(double value, int decimals);
/// Without trailing zeros or a trailing point.
std::string shortText(double value, int mostDecimals);
/// As in 1.25E+03.
std::string scientificText(double value, int decimals);
std::string percentText(double value, int decimals);
std::string withThousands(std::string magnitude);
/// The magnitude, with commas between the thousands.
std::string groupedText(double value, int decimals);
/// Grouped; in parentheses when negative, and else followed by a blank, so that the digits of both line up.
std::string amountText(double value, int decimals, const char* currency);
/// As in 1 3/4, with the nearest fraction whose denominator has at most so many digits: 1 or 2.
std::string fractionText(double value, int digits);

/// Excel for the Macintosh counts its days from 1904.
constexpr int daysFrom1900To1904 = 1462;

struct SerialDate {
    int year, month, day;

    /// Day 1 is 1 January 1900, a year that counts as a leap year; day 0 is 0 January. Nothing outside 0 to the year
    /// 9999.
    static std::optional<SerialDate> of(double serial);
};

/// The time of day in a serial number, to the nearest second.
struct SerialTime {
    explicit SerialTime(double serial);

    double day; ///< is the next one when the time was rounded up to midnight
    int hour, minute, second;
};

/// Fills in a form's {year} (of its century), {month}, {name} (of the month), {day}, {hour}, {clock} (the hour from 1
/// to 12), {half} (AM or PM), {minute} and {second}. Nothing when the form shows a date and the number is none.
std::optional<std::string> serialText(std::string_view form, double serial);

} // namespace glancer
