#pragma once

#include "include/sheet_reader.h"

#include <cstdint>
#include <memory>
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

struct NumberSetting {
    int room; ///< the characters that fit the cell
    bool datesFrom1904;
};

/// What a format makes of a value: no text where a date cannot be, and perhaps a colour of the format's own.
struct Shown {
    std::optional<std::string> text;
    std::optional<SheetColor> color;
    bool fills = false; ///< the text holds a character to repeat across the cell
};

class FormatText;

struct NumberFormat {
    DisplayCode code = DisplayCode::General;
    bool negativeInRed = false;
    /// A text that is none of the known ones is shown by its own elements.
    std::shared_ptr<const FormatText> ownText;

    /// One of those that BIFF5 does not store.
    static NumberFormat builtIn(int index);
    /// The code page is that of the text's letters.
    static NumberFormat fromText(std::string_view text, int codePage);

    Shown show(double value, NumberSetting setting) const;
    /// Nothing where a text stands as it is.
    std::optional<Shown> showLabel(std::string_view text) const;
};

/// Nothing for a value that is no date or time, where the code asks for one.
std::optional<std::string> displayText(DisplayCode code, double value, NumberSetting setting);

} // namespace glancer::excel
