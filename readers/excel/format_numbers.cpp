#include "codec/number_text.h"
#include "platform/text.h"
#include "readers/excel/format_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

namespace glancer::excel {

namespace {

using Element = FormatText::Element;
using Elements = std::span<const Element>;
using enum FormatText::Kind;

/// A longer search for the nearest fraction would take too long over a whole sheet.
constexpr int mostDenominatorDigits = 4;
/// Beyond it a whole number of parts no longer fits.
constexpr double largestParts = 1e15;

bool isPlace(const Element& element)
{
    return element.kind == Digit;
}

bool hasPlace(Elements elements, char place)
{
    return std::ranges::any_of(elements, [&](const Element& e) { return isPlace(e) && e.text[0] == place; });
}

int placesIn(Elements elements)
{
    return int(std::ranges::count_if(elements, isPlace));
}

size_t indexOf(Elements elements, FormatText::Kind kind)
{
    return size_t(std::ranges::find(elements, kind, &Element::kind) - elements.begin());
}

bool isDigitText(const Element& element)
{
    return element.kind == Literal && !element.text.empty() && std::ranges::all_of(element.text, isDigit);
}

/// What an element that holds no digit shows among digits.
std::string_view plainText(const Element& element)
{
    const bool showsNothing = element.kind == Grouping || element.kind == Thousandth || element.kind == Text;
    return showsNothing ? std::string_view() : std::string_view(element.text);
}

std::string plainText(Elements elements)
{
    std::string text;
    for (const Element& element : elements)
        text += plainText(element);
    return text;
}

/// Puts a whole number's digits into the places from the right; the first place takes those left over, and without
/// places they stand at the end. A place without a digit shows a 0 as 0, a ? as a blank and a # as nothing.
std::string wholeText(Elements elements, std::string_view digits, bool grouped)
{
    const int places = placesIn(elements);
    const int spare = int(digits.size()) - places;
    std::string text;
    const auto put = [&](char digit, int power) {
        text += digit;
        if (grouped && power > 0 && power % 3 == 0)
            text += ',';
    };
    const auto putSpare = [&] {
        for (int i = 0; i < spare; ++i)
            put(digits[i], int(digits.size()) - 1 - i);
    };
    int place = 0;
    for (const Element& element : elements) {
        if (!isPlace(element)) {
            text += plainText(element);
            continue;
        }
        const int power = places - 1 - place;
        if (place == 0)
            putSpare();
        if (spare + place >= 0)
            put(digits[spare + place], power);
        else if (element.text == "0")
            put('0', power);
        else if (element.text == "?")
            text += ' ';
        ++place;
    }
    if (places == 0)
        putSpare();
    return text;
}

/// Fills the places after the point from the left. Those past the last digit that is not 0 show as whole numbers'.
std::string decimalsText(Elements elements, std::string_view digits)
{
    const size_t last = digits.find_last_not_of('0');
    std::string text;
    size_t place = 0;
    for (const Element& element : elements) {
        if (!isPlace(element))
            text += plainText(element);
        else if (last != digits.npos && place <= last)
            text += digits[place];
        else if (element.text != "#")
            text += element.text == "0" ? '0' : ' ';
        place += isPlace(element);
    }
    return text;
}

double timesPowerOfTen(double value, int power)
{
    // In two steps, so that a factor for the smallest numbers stays finite.
    return value * std::pow(10.0, power / 2) * std::pow(10.0, power - power / 2);
}

/// The whole digits of a number's text; none for 0.
std::string_view integerOf(std::string_view number)
{
    const std::string_view integer = number.substr(0, number.find('.'));
    return integer == "0" ? std::string_view() : integer;
}

struct Scientific {
    std::string mantissa;
    int power;
};

/// As many digits in front of the point as there are places; where the places begin with #, a power that is a
/// multiple of their number.
Scientific scientific(double value, Elements whole, int decimals)
{
    const int places = placesIn(whole);
    const bool engineering = places > 1 && hasPlace(whole, '#');
    int power = 0;
    if (value > 0) {
        const int magnitude = int(std::floor(std::log10(value)));
        power = engineering ? int(std::floor(double(magnitude) / places)) * places : magnitude - places + 1;
    }
    Scientific result{fixedText(timesPowerOfTen(value, -power), decimals), power};
    if (std::ssize(integerOf(result.mantissa)) > places) {
        result.power += engineering ? places : 1;
        result.mantissa = fixedText(timesPowerOfTen(value, -result.power), decimals);
    }
    return result;
}

/// From E+ or E- on: the sign, which E- shows only for negative powers, then the power's digits.
std::string exponentText(Elements elements, int power)
{
    const std::string_view mark = elements[0].text;
    std::string text(1, mark[0]);
    if (power < 0 || mark[1] == '+')
        text += power < 0 ? '-' : '+';
    return text + wholeText(elements.subspan(1), std::to_string(std::abs(power)), false);
}

std::string digitsText(Elements elements, double value)
{
    if (placesIn(elements) == 0)
        return plainText(elements);
    const size_t exponentAt = indexOf(elements, Exponent);
    const Elements mantissa = elements.first(std::min(exponentAt, elements.size()));
    const size_t pointAt = indexOf(mantissa, Point);
    const Elements whole = mantissa.first(pointAt);
    const Elements decimals = pointAt < mantissa.size() ? mantissa.subspan(pointAt + 1) : Elements();
    const bool grouped = indexOf(whole, Grouping) < whole.size();

    Scientific number{fixedText(value, placesIn(decimals)), 0};
    if (exponentAt < elements.size())
        number = scientific(value, whole, placesIn(decimals));
    const std::string_view digits = number.mantissa;
    const size_t point = digits.find('.');
    std::string text = wholeText(whole, integerOf(digits), grouped);
    if (pointAt < mantissa.size())
        text += '.' + decimalsText(decimals, point == digits.npos ? "" : digits.substr(point + 1));
    if (exponentAt < elements.size())
        text += exponentText(elements.subspan(exponentAt), number.power);
    return text;
}

std::pair<int64_t, int64_t> nearestFraction(double value, int64_t mostParts)
{
    auto numerator = int64_t(value + 0.5), denominator = int64_t(1);
    double error = std::abs(value - double(numerator));
    for (int64_t parts = 2; parts <= mostParts && error > 0; ++parts) {
        const auto count = int64_t(double(parts) * value + 0.5);
        if (const double miss = std::abs(value - double(count) / double(parts)); miss < error)
            std::tie(numerator, denominator, error) = std::tuple(count, parts, miss);
    }
    return {numerator, denominator};
}

/// A number of the width of its places: right-aligned for a numerator, left-aligned for a denominator.
std::string paddedText(int64_t number, Elements places, bool alignRight)
{
    std::string text = std::to_string(number);
    const size_t width = places.size();
    const char pad = hasPlace(places, '?') ? ' ' : hasPlace(places, '0') && alignRight ? '0' : '\0';
    if (pad && text.size() < width)
        text.insert(alignRight ? 0 : text.size(), width - text.size(), pad);
    return text;
}

/// The whole number, if the format has places for one, the literal text before the numerator, then the fraction
/// with the nearest denominator of so many digits, or with the one that the format names.
std::string fractionText(Elements elements, double value)
{
    const size_t bar = indexOf(elements, Bar);
    size_t top = bar, end = bar + 1, wholeEnd = 0;
    while (top > 0 && isPlace(elements[top - 1]))
        --top;
    while (end < elements.size() && (isPlace(elements[end]) || isDigitText(elements[end])))
        ++end;
    for (size_t i = 0; i < top; ++i)
        wholeEnd = isPlace(elements[i]) ? i + 1 : wholeEnd;
    const Elements front = elements.first(wholeEnd), between = elements.subspan(wholeEnd, top - wholeEnd);
    const Elements over = elements.subspan(top, bar - top), under = elements.subspan(bar + 1, end - bar - 1);
    const bool mixed = wholeEnd > 0, grouped = indexOf(front, Grouping) < front.size();

    int64_t named = 0;
    const std::string underText = plainText(under);
    const bool isNamed =
        isDigitText(under[0]) && underText.size() <= 6
        && std::from_chars(underText.data(), underText.data() + underText.size(), named).ec == std::errc() && named > 0;
    const int64_t mostParts =
        isNamed ? named : int64_t(std::pow(10, std::min(placesIn(under), mostDenominatorDigits))) - 1;
    if (!mixed && value * double(mostParts) >= largestParts)
        return fixedText(value, 0);

    double whole = mixed ? std::floor(value) : 0;
    const double part = value - whole;
    auto [numerator, denominator] =
        isNamed ? std::pair(int64_t(part * double(named) + 0.5), named) : nearestFraction(part, mostParts);
    if (mixed && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }
    const std::string wholeDigits = whole > 0 ? fixedText(whole, 0) : "";
    const std::string denominatorText = isNamed ? underText : paddedText(denominator, under, false);
    if (numerator == 0) {
        // No fraction: blanks in its place, so that the whole numbers line up.
        const std::string shown =
            mixed ? wholeText(front, wholeDigits.empty() ? "0" : wholeDigits, grouped) : plainText(between) + "0";
        const size_t blanks =
            (mixed ? plainText(between).size() : 0) + over.size() + 1 + (isNamed ? underText.size() : under.size());
        return shown + std::string(blanks, ' ') + plainText(elements.subspan(end));
    }
    std::string text = mixed ? wholeText(front, wholeDigits, grouped) : "";
    if (!mixed || !wholeDigits.empty() || hasPlace(front, '0'))
        text += plainText(between);
    return text + paddedText(numerator, over, true) + '/' + denominatorText + plainText(elements.subspan(end));
}

} // namespace

std::string numberText(const FormatText::Section& section, double value, NumberSetting setting)
{
    const Elements elements = section.elements;
    if (indexOf(elements, General) < elements.size()) {
        std::string text;
        for (const Element& element : elements)
            text += element.kind == General ? displayText(DisplayCode::General, value, setting).value_or("")
                                            : std::string(plainText(element));
        return text;
    }
    for (const Element& element : elements) {
        if (element.kind == Percent)
            value *= 100;
        else if (element.kind == Thousandth)
            value /= 1000;
    }
    value = std::min(value, std::numeric_limits<double>::max());
    return indexOf(elements, Bar) < elements.size() ? fractionText(elements, value) : digitsText(elements, value);
}

} // namespace glancer::excel
