#pragma once

// Byte strings. Case means ASCII case, and the locale has no say.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glancer {

constexpr char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

constexpr char toLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

std::string_view trimmed(std::string_view text);
/// Every field, the empty ones too.
std::vector<std::string_view> split(std::string_view text, char separator);
/// What stands between white space.
std::vector<std::string_view> words(std::string_view text);
/// The lines without their ends, which may be LF or CR LF.
std::vector<std::string_view> lines(std::string_view text);
std::string replaced(std::string_view text, std::string_view what, std::string_view with);
/// "A" to "Z", then "AA" and on, counting from 0: the name of a column, or a number given in letters.
std::string letters(int index);

/// The number that the text begins with, after white space and a sign. Nothing when there is none or it overflows.
std::optional<int64_t> leadingNumber(std::string_view text, int base = 10);
/// The decimal numbers between white space, up to the first word that is none.
std::vector<int64_t> leadingNumbers(std::string_view text);

/// Fills a record's text field: cut to fit, and always closed by a NUL. Returns the length stored.
size_t copyText(std::span<char> field, std::string_view text);
/// A record's text field, up to its NUL or its end.
std::string_view fieldText(std::span<const char> field);

} // namespace glancer
