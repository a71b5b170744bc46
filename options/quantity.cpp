#include "options/quantity.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/printf.h>

namespace glancer::options {

namespace {

/// Tenths are not exact in binary: 0.7 inches would come out a twip short.
constexpr double roundingError = 1e-6;

/// What follows the number, such as its unit, is ignored. A text without a number is 0.
double numberIn(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    return std::isfinite(number) ? number : 0;
}

} // namespace

std::string Quantity::textOf(int16_t word) const
{
    return fmt::sprintf(format, word / wordsPerUnit);
}

int16_t Quantity::wordOf(std::string_view text) const
{
    const double word = numberIn(text) * wordsPerUnit;
    return int16_t(std::clamp<double>(word + std::copysign(roundingError, word), INT16_MIN, INT16_MAX));
}

bool Quantity::accepts(std::string_view text) const
{
    const double number = numberIn(text);
    return number >= minimum && number <= maximum;
}

std::string Quantity::stepped(std::string_view text, bool up) const
{
    const double number = numberIn(text);
    const double next = up ? number + step : number - step;
    return fmt::sprintf(format, (up ? next <= maximum : next >= minimum) ? next : number);
}

} // namespace glancer::options
