/*
 * Reads and builds the small texts that scripts and configuration values consist of: numbers,
 * "@name" references, comma-separated fields and paths. The parsers shorten their string view from
 * the front as they go. expandSymbols() looks its values up in the script, and splitFields() can
 * end the setup.
 */
#include "netsuite/installer/core/texts.h"

#include "netsuite/installer/core/script.h"
#include "platform/text.h"

namespace glancer::installer {

namespace {

std::string_view withoutLeading(std::string_view text, std::string_view characters)
{
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

} // namespace

int64_t numberFrom(std::string_view text)
{
    // Stripping zeros along with blanks leaves "x1F" of "0x1F", which is read as 31 in base 16,
    // and makes "010" ten.
    text = withoutLeading(text, " \t0");
    const bool hexadecimal = startsWithIgnoringCase(text, "x");
    const int64_t number = (hexadecimal ? leadingNumber(text.substr(1), 16) : leadingNumber(text)).value_or(0);
    // The range takes in signed and unsigned values of 32 bits: 4294967295 passes, and 4294967296
    // becomes 0.
    return number >= INT32_MIN && number <= UINT32_MAX ? number : 0;
}

std::string expandSymbols(std::string_view text, std::string_view whenEmpty)
{
    constexpr std::string_view nameEnds = " \"&'),\\|~@";
    std::string result;
    for (size_t at = 0; (at = text.find('@')) != text.npos;) {
        result += text.substr(0, at);
        text.remove_prefix(at + 1);
        const std::string name(text.substr(0, text.find_first_of(nameEnds)));
        text.remove_prefix(name.size());
        // An "@" without a name stands for itself. Values go to the result and not back into the
        // text, so an "@" inside one is not expanded again.
        const std::string value = name.empty() ? "@" : symbol(name);
        result += value.empty() ? whenEmpty : value;
    }
    return result += text;
}

std::vector<std::string> splitFields(std::string_view value, size_t maximum)
{
    std::vector<std::string> fields;
    for (bool more = !value.empty(); more && fields.size() < maximum;) {
        value = withoutLeading(value, " \t");
        const bool quoted = value.starts_with('"') || value.starts_with('\'');
        const size_t closingQuote = quoted ? value.find(value[0], 1) : 0;
        if (closingQuote == value.npos)
            FATALERROR(instpnl::Failed);
        // The search starts at the closing quote, so a comma between quotes does not split:
        // "a,b",c gives the fields a,b and c.
        const size_t comma = value.find(',', closingQuote);
        more = comma != value.npos;
        if (quoted)
            fields.emplace_back(value.substr(1, closingQuote - 1));
        else
            fields.emplace_back(more ? trimmed(value.substr(0, comma)) : value);
        if (more)
            value.remove_prefix(comma + 1);
    }
    return fields;
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty() || name.empty() || directory.ends_with('\\') || directory.ends_with('/'))
        return directory + name;
    return directory + (setup::startsAtDrive(directory) ? '\\' : '/') + name;
}

} // namespace glancer::installer
