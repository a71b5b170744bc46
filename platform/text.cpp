/*
 * Compares, cuts, searches and converts byte strings without regard to the locale. Functions that
 * return views, alone or in a vector, point into the caller's text, which must outlive them. The
 * line and number functions build on `split()`, `words()` and `trimmed()`.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>

namespace glancer {

namespace {
constexpr std::string_view whiteSpace = " \t\r\n\f\v";
}

std::string toUpper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = toUpper(c);
    return result;
}

std::string toLower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = toLower(c);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return toLower(x) == toLower(y); });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // `substr()` stops at the end of a shorter text, whose length then makes the comparison fail.
    return equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    // "a,,b" gives "a", "" and "b"; an empty text gives one empty field.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        fields.push_back(text.substr(0, end));
    fields.push_back(text);
    return fields;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    while (!(text = trimmed(text)).empty()) {
        result.push_back(text.substr(0, text.find_first_of(whiteSpace)));
        text.remove_prefix(result.back().size());
    }
    return result;
}

std::vector<std::string_view> lines(std::string_view text)
{
    auto result = split(text, '\n');
    // `split()` returns at least one field, so `back()` is valid. A closing LF adds no line: "a\n"
    // gives one, and an empty text none.
    if (result.back().empty())
        result.pop_back();
    for (std::string_view& line : result) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    }
    return result;
}

std::string replaced(std::string_view text, std::string_view what, std::string_view with)
{
    std::string result;
    // The search goes on behind each match, so inserted text is not searched again. An empty
    // `what` would match at 0 for ever, hence the check.
    for (size_t at; !what.empty() && (at = text.find(what)) != text.npos; text.remove_prefix(at + what.size()))
        result.append(text.substr(0, at)).append(with);
    return result.append(text);
}

std::optional<int64_t> leadingNumber(std::string_view text, int base)
{
    text = trimmed(text);
    // `from_chars` accepts a minus sign but no plus. It stops at the first character that does not
    // fit, so "12 mm" gives 12.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int64_t number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number, base).ec != std::errc())
        return std::nullopt;
    return number;
}

std::vector<int64_t> leadingNumbers(std::string_view text)
{
    std::vector<int64_t> numbers;
    for (const std::string_view word : words(text)) {
        const auto number = leadingNumber(word);
        if (!number)
            break;
        numbers.push_back(*number);
    }
    return numbers;
}

size_t copyText(std::span<char> field, std::string_view text)
{
    if (field.empty())
        return 0;
    // One byte is kept back for the NUL: a field of 4 holds 3 characters.
    const size_t length = text.copy(field.data(), field.size() - 1);
    field[length] = '\0';
    return length;
}

std::string_view fieldText(std::span<const char> field)
{
    return {field.begin(), std::ranges::find(field, '\0')};
}

std::string letters(int index)
{
    constexpr int alphabet = 26;
    // The letters before the last count from 0 as well, hence the -1: 26 gives 26 / 26 - 1 = 0,
    // "A", then 26 % 26 = 0, "A", together "AA"; 701 gives "ZZ".
    return (index < alphabet ? "" : letters(index / alphabet - 1)) + char('A' + index % alphabet);
}

} // namespace glancer
