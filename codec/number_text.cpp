/*
 * Number formatting here goes through one decimal form: a double becomes 15 digits and a power of
 * ten, is rounded again in that form, and is then written out. Fixed and scientific text use it
 * directly, and the short, percent, grouped, amount and fraction forms build on the fixed text.
 * Serial dates take a separate path, in which a number is split into a calendar day and a time of
 * day, and both fill the fields of a caller's form.
 */
#include "codec/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <optional>

namespace glancer {

namespace {

/// The leading digits of a magnitude, and the power of ten that the first one stands for.
class Digits {
public:
    explicit Digits(double value)
    {
        // The sign is dropped here, so callers pass it to text() themselves.
        const double magnitude = std::abs(value);
        if (!fromProduct(magnitude))
            fromText(magnitude);
    }

    int exponent() const { return m_exponent; }

    char at(int power) const
    {
        const int index = m_exponent - power;
        // Powers outside the 15 digits read as zero, which pads both small numbers and long ones.
        return index >= 0 && index < count ? m_digits[index] : '0';
    }

    // Rounds half up on the decimal digits, which is away from zero as they carry no sign. Digits
    // below the power may keep their old values, so text() must not be asked to go below it.
    void roundTo(int power)
    {
        if (at(power - 1) < '5')
            return;
        // This is -1 when the power lies just above the first digit: 0.7 rounded to units has
        // exponent -1, skips the loop and becomes 1 with exponent 0.
        int index = m_exponent - power;
        for (; index >= 0 && m_digits[index] == '9'; --index)
            m_digits[index] = '0';
        if (index >= 0) {
            ++m_digits[index];
            return;
        }
        // The carry ran out of the first digit, as when 9.99 rounded to tenths becomes 10.0, so
        // the exponent grows.
        m_digits.fill('0');
        m_digits[0] = '1';
        ++m_exponent;
    }

    /// Writes the digits from one power down to another, with the point after the given one.
    std::string text(bool negative, int highest, int units, int lowest) const
    {
        // The bool serves as the count of minus signs, 0 or 1.
        std::string text(negative, '-');
        for (int power = highest; power >= lowest; --power) {
            if (power == units - 1)
                text += '.';
            text += at(power);
        }
        return text;
    }

private:
    static constexpr int count = 15;

    /// The exact digits, from the standard library.
    void fromText(double magnitude)
    {
        char text[32]; // d.dddddddddddddde+xx
        const char* end = std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific, count - 1).ptr;
        m_digits[0] = text[0];
        std::copy_n(text + 2, count - 1, &m_digits[1]);
        // Skips the first digit, the point, 14 digits and the "e" to reach the exponent's sign.
        // from_chars() takes a minus but no plus, so a plus is stepped over.
        const char* exponent = text + count + 2;
        std::from_chars(exponent + (*exponent == '+'), end, m_exponent);
    }

    /// The same digits, for most magnitudes, from the exact product of the binary digits with a power of ten, in 128
    /// bits, rounded half to even as the library rounds. Tells whether the magnitude was one of those.
    bool fromProduct(double magnitude)
    {
        constexpr uint64_t lowest = 100'000'000'000'000, highest = 10 * lowest; // 15 digits
        constexpr int mantissaBits = 52, bias = 1023;
        const auto bits = std::bit_cast<uint64_t>(magnitude);
        const int field = int(bits >> mantissaBits);
        if (field == 0 || field >= 2 * bias + 1) // nothing, too small for a full mantissa, or not a number
            return false;
        const uint64_t mantissa = (bits & ((uint64_t(1) << mantissaBits) - 1)) | uint64_t(1) << mantissaBits;
        const int twos = field - bias - mantissaBits; // the magnitude is the mantissa times 2 to this

        // Within one of the power of ten below the magnitude: 1233 / 4096 is near the tens in a two.
        int exponent = ((field - bias) * 1233) >> 12;
        // The estimate can be off by one. For 1000 it gives 2, the product is 10 to the 15, one
        // digit too many, and the second try with 3 succeeds.
        for (int tries = 0; tries < 3; ++tries) {
            // The magnitude times 10 to the shift is its 15 digits.
            const std::optional<Scaled> product = scaled(mantissa, twos, count - 1 - exponent);
            if (!product)
                return false;
            auto [whole, left, divisor] = *product;
            if (whole < lowest) {
                --exponent;
                continue;
            }
            if (whole >= highest) {
                ++exponent;
                continue;
            }
            // Compares the remainder with half the divisor without losing a bit. The limits in
            // scaled() keep the divisor at or below 2 to the 126, so the doubling cannot overflow.
            const Wide twice = 2 * left;
            whole += twice > divisor || (twice == divisor && whole % 2 == 1);
            // Rounding up fifteen nines gives a sixteenth digit, which moves into the exponent.
            if (whole == highest) {
                whole /= 10;
                ++exponent;
            }
            auto digits = uint64_t(whole);
            for (int i = count - 1; i >= 0; --i, digits /= 10)
                m_digits[i] = char('0' + digits % 10);
            m_exponent = exponent;
            return true;
        }
        return false;
    }

    using Wide = unsigned __int128;

    /// A whole part, and what is left over a divisor.
    struct Scaled {
        Wide whole = 0;
        Wide left = 0;
        Wide divisor = 1;
    };

    /// The mantissa times 2 to `twos` and 10 to `shift`; nothing where that does not fit 128 bits.
    static std::optional<Scaled> scaled(uint64_t mantissa, int twos, int shift)
    {
        constexpr int widestPower = 27; // 5 to this is the highest power of five below 2 to the 64
        static constexpr auto fives = [] {
            std::array<uint64_t, widestPower + 1> table{1};
            for (size_t i = 1; i < table.size(); ++i)
                table[i] = table[i - 1] * 5;
            return table;
        }();
        if (std::abs(shift) > widestPower)
            return std::nullopt;
        // Ten to the shift is five to the shift times two to the shift, so the twos join the
        // binary exponent and only the fives need multiplying or dividing.
        const int power = twos + shift;
        if (shift >= 0) {
            const Wide product = Wide(mantissa) * fives[shift];
            if (power >= 0)
                return power > 64 ? std::nullopt : std::optional<Scaled>({.whole = product << power});
            if (-power >= 127)
                return std::nullopt;
            const Wide divisor = Wide(1) << -power;
            // Dividing by a power of two is a shift, and the bits shifted out are the remainder.
            return Scaled{.whole = product >> -power, .left = product & (divisor - 1), .divisor = divisor};
        }
        // and divided by 5 to the -shift
        if (power < -63 || power > 60)
            return std::nullopt;
        // A negative power of two goes to the divisor instead of shifting the numerator right, so
        // the remainder stays exact.
        const Wide numerator = power >= 0 ? Wide(mantissa) << power : Wide(mantissa);
        const Wide divisor = power >= 0 ? Wide(fives[-shift]) : Wide(fives[-shift]) << -power;
        return Scaled{.whole = numerator / divisor, .left = numerator % divisor, .divisor = divisor};
    }

    std::array<char, count> m_digits;
    int m_exponent = 0;
};

} // namespace

// Rounds twice, first to 15 digits and then to the decimals. 1.005 is stored slightly below its
// written value, but its 15 digits are 1.00500000000000, so two decimals give 1.01.
std::string fixedText(double value, int decimals)
{
    Digits digits(value);
    digits.roundTo(-decimals);
    return digits.text(value < 0, std::max(digits.exponent(), 0), 0, -decimals);
}

std::string shortText(double value, int mostDecimals)
{
    std::string text = fixedText(value, mostDecimals);
    // The point stops the erasing, so 100.00 becomes "100." here and "100" below.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

std::string scientificText(double value, int decimals)
{
    Digits digits(value);
    digits.roundTo(digits.exponent() - decimals);
    // Read after rounding, which may have raised it: 9.996 with two decimals is 1.00E+01.
    const int exponent = digits.exponent();
    return fmt::format("{}E{:+03}", digits.text(value < 0, exponent, exponent, exponent - decimals), exponent);
}

std::string percentText(double value, int decimals)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // The clamp keeps a product that overflows to infinity within the finite numbers that Digits
    // can take.
    return fixedText(std::clamp(value * 100, -largest, largest), decimals) + '%';
}

std::string withThousands(std::string magnitude)
{
    // Works from the right, so that an insertion leaves the positions still to come unchanged:
    // 1234567.5 gets a comma at 4, then at 1. A sign would count as a digit, hence the magnitude.
    for (size_t end = std::min(magnitude.find('.'), magnitude.size()); end > 3; end -= 3)
        magnitude.insert(end - 3, 1, ',');
    return magnitude;
}

std::string groupedText(double value, int decimals)
{
    return withThousands(fixedText(std::abs(value), decimals));
}

std::string amountText(double value, int decimals, const char* currency)
{
    const std::string amount = currency + groupedText(value, decimals);
    return value < 0 ? '(' + amount + ')' : amount + ' ';
}

std::string fractionText(double value, int digits)
{
    double whole = 0;
    const double fraction = std::modf(std::abs(value), &whole);
    int numerator = 0, denominator = 1;
    // Starts as the error of 0/1. Only a strictly smaller error replaces it, so 0.5 stays 1/2 and
    // does not become 2/4.
    double bestError = fraction;
    for (int candidate = 2; candidate <= (digits == 1 ? 9 : 99); ++candidate) {
        const int parts = int(candidate * fraction + 0.5);
        if (const double error = std::abs(fraction - double(parts) / candidate); error < bestError)
            std::tie(numerator, denominator, bestError) = std::tuple(parts, candidate, error);
    }

    // The nearest fraction may be none or a whole one. 2.99 with one digit finds 2/2 and shows as
    // 3. The blanks stand for the gap, the slash and both fields, so that whole numbers line up
    // with fractions.
    if (numerator % denominator == 0)
        return fixedText(std::copysign(numerator == 0 ? whole : whole + 1, value), 0)
               + std::string(2 * digits + 2, ' ');
    // Without a whole part, the minus sign has to be put before the numerator: -0.25 gives "-1/4".
    const std::string front = whole != 0 ? fixedText(std::trunc(value), 0) + ' ' : value < 0 ? "-" : "";
    return fmt::format("{0}{1:>{3}}/{2:<{3}}", front, numerator, denominator, digits);
}

std::optional<SerialDate> SerialDate::of(double serial)
{
    using namespace std::chrono;
    constexpr int falseLeapDay = 60;
    constexpr int firstOfYear10000 = 2958466;

    // Written as a negation so that NaN is refused as well.
    if (!(serial >= 0 && serial < firstOfYear10000))
        return std::nullopt;
    const int number = int(serial);
    if (number == 0)
        return SerialDate{1900, 1, 0};
    if (number == falseLeapDay)
        return SerialDate{1900, 2, 29};
    // Days after the false leap day are one too high for the real calendar: 61 counts 60 days from
    // 31 December 1899 and gives 1 March 1900.
    const year_month_day date = sys_days(1899y / December / 31) + days(number - (number > falseLeapDay));
    return SerialDate{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

SerialTime::SerialTime(double serial)
    : day(std::floor(serial))
{
    constexpr int secondsPerDay = 24 * 3600;
    const int seconds = int((serial - day) * secondsPerDay + 0.5);
    // With 1.999999 the seconds round to 86400, so the day becomes 2, and the remainders below
    // turn the time into 0:00:00.
    if (seconds == secondsPerDay)
        ++day;
    hour = seconds / 3600 % 24;
    minute = seconds / 60 % 60;
    second = seconds % 60;
}

std::optional<std::string> serialText(std::string_view form, double serial)
{
    constexpr std::string_view monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Fields are sought without their closing brace, so that one with a format, such as {day:02},
    // is found too.
    const auto shows = [&](std::string_view field) { return form.find(field) != form.npos; };

    const SerialTime time(serial);
    // A form with minutes shows the rounded time, so its date must move on with it at midnight.
    // Other forms keep the day of the unrounded number.
    const double day = shows("{minute") ? time.day : serial;
    // Day 0 stands in when neither field is shown, so a form of times alone works for numbers that
    // are no date.
    const auto date = SerialDate::of(shows("{day") || shows("{name") ? day : 0);
    if (!date)
        return std::nullopt;
    using fmt::arg;
    // The form is checked only at run time, and fmt throws on a malformed one. The clock's
    // remainder maps hours 0 and 12 to 12, and 13 to 1.
    return fmt::format(fmt::runtime(form), arg("year", date->year % 100), arg("month", date->month),
                       arg("name", monthNames[date->month - 1]), arg("day", date->day), arg("hour", time.hour),
                       arg("clock", (time.hour + 11) % 12 + 1), arg("half", time.hour < 12 ? "AM" : "PM"),
                       arg("minute", time.minute), arg("second", time.second));
}

} // namespace glancer
