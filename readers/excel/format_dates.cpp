/*
 * Turns an Excel serial day number into the text of a date or time section. The value is first
 * rounded to the smallest unit that the section shows, and the date and the clock are then both
 * read from that one rounded count, so that a time that rounds up to midnight also moves the date
 * on. After that a single pass over the elements appends each one's text. A value outside the
 * calendar's range gives no text at all.
 */
#include "codec/number_text.h"
#include "readers/excel/format_text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace glancer::excel {

namespace {

using Element = FormatText::Element;
using Kind = FormatText::Kind;
using enum FormatText::Kind;

// The first serial number refused: 2958465 is the last day of the year 9999.
constexpr double firstOfYear10000 = 2958466;
constexpr int secondsPerMinute = 60, minutesPerHour = 60, hoursPerDay = 24;
constexpr int secondsPerHour = minutesPerHour * secondsPerMinute, secondsPerDay = hoursPerDay * secondsPerHour;
/// Excel shows thousandths of a second at the most.
constexpr int mostTenths = 3;

constexpr std::string_view monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
// The order fits the index (dayNumber + 6) % 7: day 1 gives 0, a Sunday, and day 7 gives 6, a
// Saturday.
constexpr std::string_view dayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Both ends count. The callers rely on the order of the enumerators in Kind, so moving one there
// changes what Year to Day or Hour to Tenths covers.
bool hasAny(const FormatText::Section& section, Kind first, Kind last)
{
    return std::ranges::any_of(section.elements, [&](const Element& e) { return e.kind >= first && e.kind <= last; });
}

/// A name in full from four letters, its first three from three, and its initial from five.
std::string_view nameText(std::string_view name, int width)
{
    return name.substr(0, width == 3 ? 3 : width >= 5 ? 1 : name.size());
}

/// What a serial number counts, rounded to the fraction of a second that the format shows.
struct Moment {
    // With no tenths, 1.999999 gives 86400 units for its day and 86400 for its fraction, so it
    // reads as day 2 at 0:00:00. With one digit it stays on day 1 at 23:59:59.9.
    Moment(double serial, int tenths, bool showsTime)
        : unitsPerSecond(int64_t(std::pow(10, tenths)))
    {
        const double day = std::floor(serial);
        const int64_t unitsPerDay = secondsPerDay * unitsPerSecond;
        // Where no time is shown the fraction is dropped, so 1.9 stays on day 1.
        units = int64_t(day) * unitsPerDay + (showsTime ? int64_t((serial - day) * double(unitsPerDay) + 0.5) : 0);
        days = units / unitsPerDay;
        const int64_t seconds = units / unitsPerSecond;
        hour = int(seconds / secondsPerHour % hoursPerDay);
        minute = int(seconds / secondsPerMinute % minutesPerHour);
        second = int(seconds % secondsPerMinute);
    }

    // Counts from serial number 0 and does not wrap at a day: 1.5 gives 36 hours or 2160 minutes.
    int64_t elapsed(Kind kind) const
    {
        const int64_t seconds = units / unitsPerSecond;
        return kind == ElapsedHours     ? seconds / secondsPerHour
               : kind == ElapsedMinutes ? seconds / secondsPerMinute
                                        : seconds;
    }

    int64_t unitsPerSecond, units, days;
    int hour, minute, second;
};

// Longer runs show as two digits do, so hhh gives 05 for 5. The width is a minimum and cuts
// nothing off.
std::string paddedNumber(int64_t number, int width)
{
    return fmt::format("{:0{}}", number, std::min(width, 2));
}

} // namespace

std::optional<std::string> dateText(const FormatText::Section& section, double value, bool datesFrom1904)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0 && value < firstOfYear10000))
        return std::nullopt;
    // The digits must be known before the Moment is built, since they set its rounding. The first
    // such element decides for the whole section.
    const auto tenths = std::ranges::find(section.elements, Tenths, &Element::kind);
    const int digits = tenths == section.elements.end() ? 0 : std::min(tenths->width, mostTenths);
    const Moment moment(value, digits, hasAny(section, Hour, Tenths));
    const bool halfDays = std::ranges::find(section.elements, HalfDay, &Element::kind) != section.elements.end();

    std::optional<SerialDate> date;
    const int64_t dayNumber = moment.days + (datesFrom1904 ? daysFrom1900To1904 : 0);
    // A section with times alone needs no calendar date. The cases for Year, Month and Day below
    // read date without a check and rely on this line having filled it.
    if (hasAny(section, Year, Day) && !(date = SerialDate::of(double(dayNumber))))
        return std::nullopt;

    std::string text;
    for (const Element& element : section.elements) {
        const int width = element.width;
        switch (element.kind) {
        case Year:
            text += width <= 2 ? fmt::format("{:02}", date->year % 100) : fmt::format("{}", date->year);
            break;
        case Month:
            text += width <= 2 ? paddedNumber(date->month, width) : nameText(monthNames[date->month - 1], width);
            break;
        // With the width held to 4, ddddd still gives the full name, where nameText would cut it
        // to an initial as it does for months.
        case Day:
            // Day 1 was a Sunday, as the calendar that counts 1900 a leap year has it.
            text += width <= 2 ? paddedNumber(date->day, width)
                               : nameText(dayNames[(dayNumber + 6) % 7], std::min(width, 4));
            break;
        case Hour:
            // On the 12-hour clock 0 becomes 12, 12 stays 12 and 13 becomes 1.
            text += paddedNumber(halfDays ? (moment.hour + 11) % 12 + 1 : moment.hour, width);
            break;
        case Minute:
            text += paddedNumber(moment.minute, width);
            break;
        case Second:
            text += paddedNumber(moment.second, width);
            break;
        case HalfDay: {
            const std::string_view both = element.text;
            const size_t slash = both.find('/');
            text += moment.hour < 12 ? both.substr(0, slash) : both.substr(slash + 1);
            break;
        }
        case ElapsedHours:
        case ElapsedMinutes:
        case ElapsedSeconds:
            // The width is not capped here: [hhh] shows 5 hours as 005.
            text += fmt::format("{:0{}}", moment.elapsed(element.kind), width);
            break;
        case Tenths:
            // The point belongs to this element. With two digits, 5 units left over show as .05.
            text += fmt::format(".{:0{}}", moment.units % moment.unitsPerSecond, digits);
            break;
        default:
            text += element.text;
        }
    }
    return text;
}

} // namespace glancer::excel
