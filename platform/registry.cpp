/*
 * Answers registry lookups by laying the user's profile over the shipped defaults. The defaults
 * are read once per process, while the user's file is read again on each lookup and changed only
 * through Profile::update(). Its "Values" section holds what was set, and its "Removed" section
 * marks the shipped keys to hide. Keys and values are escaped on their way into that file and
 * unescaped on their way out; the shipped files are not.
 */
#include "platform/registry.h"

#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::registry {

namespace {

constexpr const char* userFile = "registry.ini";
constexpr const char* valuesSection = "Values";
/// The keys whose shipped defaults the user has removed.
constexpr const char* removedSection = "Removed";

/// Writes as %XX whatever a line of a profile would not give back.
std::string escaped(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        const bool outerBlank = byte == ' ' && (i == 0 || i + 1 == text.size());
        if (byte < ' ' || outerBlank || std::string_view("%=;[").find(text[i]) != text.npos)
            result += fmt::format("%{:02X}", byte);
        else
            result += text[i];
    }
    return result;
}

std::string unescaped(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign that no hexadecimal number follows stays as it is.
        const auto byte = text[i] == '%' ? leadingNumber(text.substr(i + 1, 2), 16) : std::nullopt;
        result += byte ? char(*byte) : text[i];
        i += byte ? 2 : 0;
    }
    return result;
}

bool isAtOrBelow(std::string_view key, std::string_view ancestor)
{
    // The character after the prefix decides: "A\BC" starts with "A\B" but is not below it, while
    // "A\B\C" is. Equal sizes are tested first, so that nothing past the end is read.
    return startsWithIgnoringCase(key, ancestor) && (key.size() == ancestor.size() || key[ancestor.size()] == '\\');
}

std::vector<Entry> loadDefaults()
{
    std::vector<Path> files;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(installationDirectory() / "defaults", error)) {
        if (file.path().extension() == ".reg")
            files.push_back(file.path());
    }
    // Directory order is arbitrary, and where two files give the same key the later entry holds.
    std::ranges::sort(files);

    std::vector<Entry> entries;
    for (const Path& file : files) {
        const Profile profile = Profile::load(file);
        for (const std::string& section : profile.sections()) {
            // The section is a key in its own right, with an empty value, even if it has no
            // entries.
            entries.push_back({section, {}});
            const std::string prefix = section + '\\';
            for (const auto& [name, text] : profile.entries(section))
                entries.push_back({prefix + name, replaced(text, "$INSTALLDIR", installationDirectory().native())});
        }
    }
    return entries;
}

} // namespace

std::vector<Entry> entriesFrom(std::string_view root)
{
    static const std::vector<Entry> defaults = loadDefaults();
    const Profile user = Profile::load(userFile);

    std::vector<Entry> entries;
    std::ranges::copy_if(defaults, std::back_inserter(entries),
                         [&](const Entry& entry) { return isAtOrBelow(entry.key, root); });
    // Removals must come before the user's values are added, because they hide only defaults. A
    // key that is set after its removal is thus seen again, while the shipped keys below it stay
    // hidden.
    for (const Entry& removed : user.entries(removedSection))
        std::erase_if(entries,
                      [key = unescaped(removed.key)](const Entry& entry) { return isAtOrBelow(entry.key, key); });
    for (const Entry& entry : user.entries(valuesSection)) {
        if (std::string key = unescaped(entry.key); isAtOrBelow(key, root))
            entries.push_back({std::move(key), unescaped(entry.value)});
    }
    return entries;
}

std::string suiteKey(std::string_view section, std::string_view name)
{
    return fmt::format(R"(SOFTWARE\VRN\GLANCER\{}{}{})", section, name.empty() ? "" : "\\", name);
}

std::optional<std::string> value(std::string_view key)
{
    std::optional<std::string> result;
    // All entries here are at or below the key, so equal length means the key itself. If only
    // "A\B\C" exists, asking for "A\B" gives an empty text; entries below do not disturb a value
    // already found.
    for (const Entry& entry : entriesFrom(key))
        result = entry.key.size() == key.size() ? entry.value : result.value_or("");
    return result;
}

bool setValue(std::string_view key, std::string_view value)
{
    return Profile::update(userFile,
                           [&](Profile& user) { user.setValue(valuesSection, escaped(key), escaped(value)); });
}

bool remove(std::string_view key)
{
    return Profile::update(userFile, [&](Profile& user) {
        for (const char* section : {valuesSection, removedSection}) {
            // entries() returns a copy, so the profile can be changed during the loop. Older marks
            // at or below the key go as well, since the new one covers them.
            for (const Entry& entry : user.entries(section)) {
                // Only the comparison uses the unescaped key; the profile knows the entry by its
                // escaped one.
                if (isAtOrBelow(unescaped(entry.key), key))
                    user.remove(section, entry.key);
            }
        }
        user.setValue(removedSection, escaped(key), {});
    });
}

} // namespace glancer::registry
