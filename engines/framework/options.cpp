/*
 * Matches option words against a table of prefixes, and splits a command file's line into such
 * words. The rows write straight into the settings they refer to, so words taken before a refused
 * one have already had their effect, and the later of two equal options wins.
 */
#include "engines/framework/options.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>

namespace glancer::engine {

bool scan(std::string_view text, double& value, Range<double> range)
{
    text = trimmed(text);
    // std::from_chars does not accept a leading plus sign.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double number = 0;
    const bool found = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
    // Written as a negated whole so that "nan", which parses but fails both comparisons, is
    // refused. Text after the number is ignored: "1.5in" gives 1.5.
    if (!(found && number >= range.least && number <= range.most))
        return false;
    value = number;
    return true;
}

bool scan(std::string_view text, int& value, Range<int> range)
{
    const std::optional<int64_t> number = leadingNumber(text);
    // Compared in 64 bits before the cast, so 4294967296 is refused instead of becoming 0.
    if (!number || *number < range.least || *number > range.most)
        return false;
    value = int(*number);
    return true;
}

Option flagOption(std::string_view name, bool& setting, bool value)
{
    return {name, [&setting, value](std::string_view rest) {
                setting = value;
                return rest.empty();
            }};
}

Option textOption(std::string_view prefix, std::string& setting)
{
    return {prefix, [&setting](std::string_view text) {
                setting = text;
                return true;
            }};
}

bool parseOptions(Arguments words, const std::vector<Option>& table)
{
    return !refusedOption(words, table);
}

std::optional<std::string_view> refusedOption(Arguments words, const std::vector<Option>& table)
{
    const auto refused = std::ranges::find_if_not(words, [&](std::string_view word) {
        // Only the first matching row is asked; if it refuses, no later row gets the word.
        const auto row = std::ranges::find_if(table, [&](const Option& each) { return word.starts_with(each.prefix); });
        return row != table.end() && row->take(word.substr(row->prefix.size()));
    });
    // The view points into the caller's words and is valid only as long as they are.
    return refused == words.end() ? std::nullopt : std::optional<std::string_view>(*refused);
}

Words splitCommandLine(std::string_view line)
{
    const auto isQuote = [](char c) { return c == '"' || c == '\''; };
    Words words;
    for (line = trimmed(line); !line.empty(); line = trimmed(line)) {
        const size_t start = isQuote(line[0]) ? 1 : 0;
        size_t next = 0;
        size_t firstClosingQuote = std::string_view::npos;
        // For the line "a b" c, with its quotes, start is 1 and the closing quote is at 4, so the
        // word is the three characters a b, and the scan stops at the blank at 5.
        for (; next < line.size() && line[next] != ' ' && line[next] != '\t'; ++next) {
            if (isQuote(line[next])) {
                next = std::min(line.find(line[next], next + 1), line.size());
                firstClosingQuote = std::min(firstClosingQuote, next);
            }
        }
        words.emplace_back(line.substr(start, std::min(next, firstClosingQuote) - start));
        // An unclosed quote runs to the end of the line and leaves next one past it, hence the
        // limit.
        line.remove_prefix(std::min(next, line.size()));
    }
    // Only quotes can make an empty word, such as "" at the end of the line. One further forward
    // is kept.
    if (!words.empty() && words.back().empty())
        words.pop_back();
    return words;
}

} // namespace glancer::engine
