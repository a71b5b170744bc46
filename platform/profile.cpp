/*
 * Keeps an INI file as its raw lines, grouped by section, and parses a line only when someone asks
 * for it, which is how unknown lines survive a rewrite. The constructor splits the text, the
 * getters and setters work on those lines, and text() joins them again. Changes stay in memory
 * unless they are made inside update(), which holds a lock from reading to writing.
 */
#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace glancer {

namespace {

// "[Fonts] ; old" gives "Fonts". Without a closing bracket the rest of the line is the name,
// because the length then reaches past the end.
std::optional<std::string_view> parseHeading(std::string_view line)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    return trimmed(line.substr(1, line.find(']') - 1));
}

// The first equals sign divides, so "a = b=c" has the key "a" and the value "b=c".
std::optional<Profile::Entry> parseEntry(std::string_view line)
{
    line = trimmed(line);
    const size_t equals = line.find('=');
    if (equals == line.npos || line.starts_with(';') || line.starts_with('['))
        return std::nullopt;
    return Profile::Entry{std::string(trimmed(line.substr(0, equals))), std::string(trimmed(line.substr(equals + 1)))};
}

// The predicate holds only a view of the key, whose text must outlive it.
auto hasKey(std::string_view key)
{
    return [key](const std::string& line) {
        const auto entry = parseEntry(line);
        return entry && equalsIgnoringCase(entry->key, key);
    };
}

std::string unquoted(const std::string& value)
{
    // The size check keeps a lone quote character from counting as both ends of a pair.
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

Path fileOf(const Path& name)
{
    return name.has_parent_path() ? name : settingsDirectory() / name;
}

} // namespace

Profile::Profile(std::string_view text)
{
    // One such line end is enough for text() to write them all that way.
    if (text.find("\r\n") != text.npos)
        m_lineEnd = "\r\n";
    for (const std::string_view line : lines(text)) {
        if (const auto name = parseHeading(line))
            m_sections.push_back({std::string(*name)});
        // There is a section to add to even before the first heading, since m_sections starts with
        // a nameless one.
        m_sections.back().lines.emplace_back(line);
    }
}

Profile Profile::load(const Path& name)
{
    return Profile(readFile(fileOf(name)).value_or(""));
}

bool Profile::update(const Path& name, const std::function<void(Profile&)>& change)
{
    const Path file = fileOf(name);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    // The file itself is about to be replaced, so the lock is on its directory.
    const FileDescriptor directory(::open(file.parent_path().c_str(), O_RDONLY | O_CLOEXEC));
    // The lock lasts until the descriptor closes on return, after the write. The change must
    // therefore not call update() for a file in the same directory: it would wait for itself.
    if (!directory || TEMP_FAILURE_RETRY(::flock(directory.get(), LOCK_EX)) != 0)
        return false;
    const auto text = readFile(file);
    // A file that exists but cannot be read must not be taken for an empty one, or the write would
    // wipe out its contents.
    if (!text && std::filesystem::exists(file, error))
        return false;
    Profile profile(text.value_or(""));
    change(profile);
    return writeFile(file, profile.text());
}

std::optional<size_t> Profile::indexOf(std::string_view section) const
{
    // Index 0 holds the lines before any heading, which are written back but cannot be reached by
    // name.
    for (size_t index = 1; index < m_sections.size(); ++index) {
        if (equalsIgnoringCase(m_sections[index].name, section))
            return index;
    }
    return std::nullopt;
}

std::vector<std::string> Profile::sections() const
{
    std::vector<std::string> names;
    for (const Section& section : std::span(m_sections).subspan(1))
        names.push_back(section.name);
    return names;
}

std::vector<Profile::Entry> Profile::entries(std::string_view section) const
{
    std::vector<Entry> result;
    if (const auto index = indexOf(section)) {
        for (const std::string& line : m_sections[*index].lines) {
            if (auto entry = parseEntry(line))
                result.push_back(std::move(*entry));
        }
    }
    return result;
}

std::optional<std::string> Profile::value(std::string_view section, std::string_view key) const
{
    for (const Entry& entry : entries(section)) {
        if (equalsIgnoringCase(entry.key, key))
            return unquoted(entry.value);
    }
    return std::nullopt;
}

std::optional<int64_t> Profile::number(std::string_view section, std::string_view key) const
{
    return leadingNumber(value(section, key).value_or(""));
}

void Profile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    // The heading is stored as a line too, because text() writes only lines.
    if (!indexOf(section))
        m_sections.push_back({std::string(section), {"[" + std::string(section) + "]"}});
    auto& lines = m_sections[*indexOf(section)].lines;

    std::string line = std::string(key).append("=").append(value);
    // A line end in the value would otherwise start a line of its own, and could pass for a
    // heading or another entry.
    std::ranges::replace(line, '\n', ' ');
    std::ranges::replace(line, '\r', ' ');
    if (const auto existing = std::ranges::find_if(lines, hasKey(key)); existing != lines.end()) {
        *existing = std::move(line);
        return;
    }
    // New entries go before the blank lines that end a section: after "x=1" and an empty line,
    // "y=2" lands between the two. The heading is not blank, so nothing gets in front of it.
    const auto lastUsed =
        std::find_if(lines.rbegin(), lines.rend(), [](const std::string& each) { return !trimmed(each).empty(); });
    lines.insert(lastUsed.base(), std::move(line));
}

void Profile::remove(std::string_view section, std::string_view key)
{
    if (const auto index = indexOf(section))
        std::erase_if(m_sections[*index].lines, hasKey(key));
}

std::string Profile::text() const
{
    std::string result;
    for (const Section& section : m_sections) {
        for (const std::string& line : section.lines)
            result.append(line).append(m_lineEnd);
    }
    return result;
}

} // namespace glancer
