/*
 * Reads the sections line by line, telling tags in square brackets from the values between them. A
 * value is looked for by reading a line and going back if it is a tag or has the wrong depth, so a
 * record that ends early yields empty values and leaves its next tag to be found.
 */
#include "readers/amipro/section_lines.h"

#include <algorithm>

namespace glancer::amipro {

namespace {

std::optional<SectionTag> tagOf(std::string_view line)
{
    const size_t open = line.find_first_not_of(" \t");
    const size_t close = line.find(']');
    // A line with a ']' has a character that is no blank, so open is valid once close is.
    if (close == line.npos || line[open] != '[')
        return {};
    // Two tabs before "[txt]" give the name "txt" and depth 2.
    return SectionTag{std::string(line.substr(open + 1, close - open - 1)),
                      size_t(std::ranges::count(line.substr(0, open), '\t'))};
}

} // namespace

size_t depthOf(std::string_view line)
{
    // A line of nothing but tabs has as many levels as tabs.
    return std::min(line.find_first_not_of('\t'), line.size());
}

std::optional<SectionTag> SectionLines::nextTag()
{
    while (!m_in.atEnd()) {
        if (auto tag = tagOf(readLine(m_in)))
            return tag;
    }
    return {};
}

std::optional<std::string> SectionLines::line()
{
    if (m_in.atEnd())
        return {};
    const int64_t start = m_in.position();
    std::string next = readLine(m_in);
    if (!tagOf(next))
        return next;
    m_in.seek(start);
    return {};
}

std::optional<std::string> SectionLines::lineAt(size_t depth)
{
    const int64_t start = m_in.position();
    const auto next = line();
    // An empty line is taken at any depth, as an empty value.
    if (next && (next->empty() || depthOf(*next) == depth))
        return next->substr(depthOf(*next));
    m_in.seek(start);
    return {};
}

void SectionLines::skip(int count)
{
    while (count > 0 && line())
        --count;
}

std::string SectionLines::text(size_t depth, size_t maxLength)
{
    // Cut after the escapes are resolved, so the limit is on the resulting text.
    return unescaped(lineAt(depth).value_or("")).substr(0, maxLength);
}

std::optional<int32_t> SectionLines::number()
{
    // The line is used up even if it holds no number, which keeps the values after it in step.
    const std::string next = line().value_or("");
    std::string_view digits = next;
    return takeNumber(digits);
}

} // namespace glancer::amipro
