#include "codec/number_text.h"
#include "readers/excel/format_text.h"

#include <cmath>
#include <fmt/format.h>

namespace glancer::excel {

namespace {

using enum DisplayCode;

constexpr std::pair<DisplayCode, std::string_view> calendarForms[] = {
    {MonthDayYear, "{month}/{day}/{year:02}"},
    {DayMonthYear, "{day}-{name}-{year:02}"},
    {PaddedDayMonthYear, "{day:02}-{name}-{year:02}"},
    {DayMonth, "{day}-{name}"},
    {MonthYear, "{name}-{year:02}"},
    {Day, "{day}"},
    {Month, "{name}"},
    {DateAndTime, "{month}/{day}/{year:02} {hour}:{minute:02}"},
    {HalfDayMinutes, "{clock}:{minute:02} {half}"},
    {HalfDaySeconds, "{clock}:{minute:02}:{second:02} {half}"},
    {Minutes, "{hour}:{minute:02}"},
    {Seconds, "{hour}:{minute:02}:{second:02}"},
    {MinuteSecond, "{minute:02}:{second:02}"},
};

std::optional<std::string> elapsedText(double value)
{
    if (!SerialDate::of(value))
        return std::nullopt;
    const SerialTime time(value);
    // The hours show even when there are none, or minutes would read as hours.
    const int hours = int(time.day) * 24 + time.hour;
    return fmt::format("{}:{:02}:{:02}", hours, time.minute, time.second);
}

/// A number that is too long for the cell loses the decimals that do not fit, rounded off, and leaves one character
/// free.
std::string generalText(double value, size_t room)
{
    constexpr int mostDecimals = 8;
    const auto vanishes = [&](std::string_view text) { return value != 0 && (text == "0" || text == "-0"); };
    std::string text = shortText(value, mostDecimals);
    const size_t point = text.find('.');
    if (room == 1 && point == 1)
        return text.substr(0, 1);
    if (point < room && text.size() > room - 1) {
        const auto decimals = int(std::max<size_t>(room - 1, point + 1) - point - 1);
        text = decimals > 0 ? shortText(value, decimals) : fixedText(value, 0);
    }
    return vanishes(text) || text.size() > room ? scientificText(value, 2) : text;
}

std::string signedText(double value, int decimals)
{
    return (value < 0 ? "-" : "") + groupedText(value, decimals);
}

std::string plainAmountText(double value, int decimals)
{
    return amountText(value, decimals, "");
}

std::string dollarText(double value, int decimals)
{
    return amountText(value, decimals, "$");
}

std::string accountText(double value, int decimals)
{
    return value == 0 ? '-' + std::string(decimals + 1, ' ') : plainAmountText(value, decimals);
}

std::string dollarAccountText(double value, int decimals)
{
    return '$' + accountText(value, decimals);
}

struct NumberForm {
    DisplayCode code;
    std::string (*text)(double value, int digits);
    int digits;
};

constexpr NumberForm numberForms[] = {
    {Whole, fixedText, 0},
    {OneDecimal, fixedText, 1},
    {TwoDecimals, fixedText, 2},
    {ThreeDecimals, fixedText, 3},
    {Grouped, signedText, 0},
    {GroupedCents, signedText, 2},
    {Dollars, dollarText, 0},
    {DollarsCents, dollarText, 2},
    {Percent, percentText, 0},
    {PercentOneDecimal, percentText, 1},
    {PercentTwoDecimals, percentText, 2},
    {Scientific, scientificText, 2},
    {Bracketed, plainAmountText, 0},
    {BracketedCents, plainAmountText, 2},
    {Fraction, fractionText, 1},
    {FineFraction, fractionText, 2},
    {AccountDollars, dollarAccountText, 0},
    {AccountDollarsCents, dollarAccountText, 2},
    {Account, accountText, 0},
    {AccountCents, accountText, 2},
};

} // namespace

std::optional<std::string> displayText(DisplayCode code, double value, NumberSetting setting)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (code == Elapsed)
        return elapsedText(value);
    for (const NumberForm& form : numberForms) {
        if (form.code == code)
            return form.text(value, form.digits);
    }
    for (const auto& [formCode, form] : calendarForms) {
        if (formCode == code)
            return value < 0 ? std::nullopt
                             : serialText(form, value + (setting.datesFrom1904 ? daysFrom1900To1904 : 0));
    }
    return generalText(value, setting.room);
}

Shown NumberFormat::show(double value, NumberSetting setting) const
{
    if (ownText)
        return ownText->number(value, setting);
    Shown shown{displayText(code, value, setting)};
    if (value < 0 && negativeInRed)
        shown.color = sheet_color::red;
    return shown;
}

std::optional<Shown> NumberFormat::showLabel(std::string_view text) const
{
    return ownText ? ownText->label(text) : std::nullopt;
}

} // namespace glancer::excel
