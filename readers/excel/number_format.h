#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glancer::excel {

/// The forms in which numbers are shown. Every number format is reduced to the nearest of them.
enum class DisplayCode : int16_t {
    General,
    Whole,
    TwoDecimals,
    Grouped,
    GroupedCents,
    Dollars,
    DollarsCents,
    Percent,
    PercentTwoDecimals,
    Scientific,
    MonthDayYear,
    DayMonthYear,
    DayMonth,
    MonthYear,
    HalfDayMinutes,
    HalfDaySeconds,
    Minutes,
    Seconds,
    DateAndTime,
    PaddedDayMonthYear,
    Bracketed,
    BracketedCents,
    Fraction,
    FineFraction,
    Day,
    Month,
    MinuteSecond,
    Elapsed,
    PercentOneDecimal,
    OneDecimal,
    ThreeDecimals,
    AccountDollars,
    AccountDollarsCents,
    Account,
    AccountCents,
    Hidden = 999,
};

struct NumberFormat {
    DisplayCode code = DisplayCode::General;
    bool negativeInRed = false;

    /// One of those that BIFF5 does not store.
    static NumberFormat builtIn(int index);
    static NumberFormat fromText(std::string_view text);
};

struct NumberSetting {
    int room; ///< the characters that fit the cell
    bool datesFrom1904;
};

/// Nothing for a value that is no date or time, where the code asks for one.
std::optional<std::string> displayText(DisplayCode code, double value, NumberSetting setting);

} // namespace glancer::excel
