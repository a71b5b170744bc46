#pragma once

// Command lines whose options carry their value in the same word, as "-l1728" does.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glancer::engine {

using Words = std::vector<std::string>;
using Arguments = std::span<const std::string>;

template <typename Number>
struct Range {
    Number least = std::numeric_limits<Number>::lowest();
    Number most = std::numeric_limits<Number>::max();
};

/// Stores the number that the text begins with, if there is one and it is in the range.
bool scan(std::string_view text, double& value, Range<double> range);
bool scan(std::string_view text, int& value, Range<int> range);

/// A row of a table of options.
struct Option {
    std::string_view prefix;
    /// Gets the rest of the word; false refuses it.
    std::function<bool(std::string_view)> take;
};

/// A word that is nothing but its name.
Option flagOption(std::string_view name, bool& setting, bool value = true);
Option textOption(std::string_view prefix, std::string& setting);

template <typename Number>
Option numberOption(std::string_view prefix, Number& setting, Range<Number> range = {})
{
    return {prefix, [&setting, range](std::string_view text) { return scan(text, setting, range); }};
}

/// Each word goes to the first row whose prefix it has. False when there is none, or the row refuses.
bool parseOptions(Arguments words, const std::vector<Option>& table);
/// The same, and the first word that is refused, if one is; the words after it are not looked at.
std::optional<std::string_view> refusedOption(Arguments words, const std::vector<Option>& table);

/// The words of a command file's line. Quotes keep blanks in a word.
Words splitCommandLine(std::string_view line);

} // namespace glancer::engine
