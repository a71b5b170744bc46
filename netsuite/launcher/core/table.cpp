/*
 * Builds the table of what one mode shows from that mode's profile section. readTable makes a
 * SectionReader, which takes one snapshot of the profile; carry then settles the title and layout,
 * and entry turns each numbered group of keys into a LauncherEntry or nothing. For that, entry
 * splits the command line with commandWords and hands the launcher's own commands to makeBuiltIn
 * and the others to locate. Reading also writes: carry stores in the profile what the section
 * lacks.
 */
#include "netsuite/launcher/core/table.h"

#include "netsuite/launcher/core/texts.h"
#include "platform/process.h"
#include "platform/text.h"

#include <algorithm>
#include <map>

namespace glancer::launcher {

namespace {

struct BuiltIn {
    char letter;
    EntryKind kind;
    OwnIcon icon, alternateIcon;
    bool needsDialUp;
};

constexpr BuiltIn builtIns[] = {
    {'c', EntryKind::Connect, ConnectIcon, HangUpIcon, true},
    {'g', EntryKind::LeaveStartup, LauncherIcon, LaunchPadIcon, true},
    {'l', EntryKind::SwitchView, LauncherIcon, LaunchPadIcon, false},
    {'r', EntryKind::EnterStartup, StartupIcon, StartupIcon, true},
};

/// Blanks separate the words, except between double quotes.
std::vector<std::string> commandWords(std::string_view line)
{
    std::vector<std::string> result;
    bool quoted = false, inWord = false;
    for (const char c : line) {
        if (isSpace(c) && !quoted) {
            inWord = false;
            continue;
        }
        // The first character of a word opens it, even if it is a quote, so "" yields an empty
        // word and a"b c"d yields the single word ab cd.
        if (!std::exchange(inWord, true))
            result.emplace_back();
        if (c == '"')
            quoted = !quoted;
        else
            result.back() += c;
    }
    return result;
}

// Holds references to the profile and the rules, so both must outlive it. What carry writes goes
// to the profile and not into m_keys, so later reads still see the snapshot.
class SectionReader {
public:
    SectionReader(const LauncherProfile& profile, Mode mode, const TableRules& rules)
        : m_profile(profile)
        , m_rules(rules)
        , m_section(nameOf(mode))
        , m_keys(profile.read())
    {
        // A command line may begin and end with quotes that are no pair, so it is taken as it stands.
        for (const Profile::Entry& entry : m_keys.entries(m_section))
            m_rawValues.emplace(toLower(entry.key), entry.value);
    }

    // A stored value that is not empty wins. Otherwise the value in use is written to the section,
    // unless it is empty too.
    void carry(std::string_view key, std::string& value) const
    {
        if (const auto stored = m_keys.value(m_section, key); stored && !stored->empty())
            value = *stored;
        else if (!value.empty())
            m_profile.write(m_section, key, value);
    }

    // A 0 counts as lacking: the value in use stays and is written in its place.
    void carry(std::string_view key, int& value) const
    {
        if (const int stored = numberOf(m_keys, m_section, key))
            value = stored;
        else
            m_profile.write(m_section, key, std::to_string(value));
    }

    // Number 3 reads exe3, title3, cwd3, up-ismap3 and down-ismap3. Without a command or a title
    // there is no entry.
    std::optional<LauncherEntry> entry(int number) const
    {
        const auto line = m_rawValues.find("exe" + std::to_string(number));
        const auto command = line == m_rawValues.end() ? std::vector<std::string>() : commandWords(line->second);
        if (command.empty())
            return std::nullopt;
        LauncherEntry entry{.title = value("title", number),
                            .program = command[0] + (Path(command[0]).has_extension() ? "" : ".EXE"),
                            .arguments = {command.begin() + 1, command.end()},
                            .workingDirectory = value("cwd", number)};
        if (entry.title.empty() || !(entry.isProgram("launcher") ? makeBuiltIn(entry) : locate(entry, command[0])))
            return std::nullopt;
        if (!m_rules.buttonMode()) {
            entry.up = picture("up-ismap", number);
            entry.down = picture("down-ismap", number);
            // A pair with one picture missing is dropped whole, which keeps the rule that both are
            // set or neither.
            if (!entry.up || !entry.down)
                entry.up = entry.down = std::nullopt;
        }
        return entry;
    }

private:
    std::string value(const char* stem, int number) const
    {
        return m_keys.value(m_section, stem + std::to_string(number)).value_or("");
    }

    bool makeBuiltIn(LauncherEntry& entry) const
    {
        if (entry.arguments.empty() || entry.arguments[0].size() < 2)
            return false;
        // Only the second character counts, and its case matters: -c and /connect both find
        // Connect, -C finds nothing.
        const auto* builtIn = std::ranges::find(builtIns, entry.arguments[0][1], &BuiltIn::letter);
        if (builtIn == std::end(builtIns) || (builtIn->needsDialUp && !m_rules.dialUpPossible))
            return false;
        entry.kind = builtIn->kind;
        entry.icon.index = builtIn->icon;
        entry.alternateIcon.index = builtIn->alternateIcon;
        return true;
    }

    /// A program that is not there has no icon, and so no entry.
    bool locate(LauncherEntry& entry, const Path& asWritten) const
    {
        // The network's dialer goes before a search. Otherwise the name as written is tried first,
        // and then the one completed with .EXE.
        if (entry.isProgram("phonix") && m_rules.dialer)
            entry.file = *m_rules.dialer;
        else
            entry.file = findProgram(asWritten).value_or(findProgram(entry.program).value_or(""));
        entry.icon = entry.isProgram("weblume") ? IconSource{.index = WebIcon} : IconSource{entry.file};
        return !entry.file.empty() || entry.isProgram("weblume");
    }

    std::optional<Picture> picture(const char* stem, int number) const
    {
        const std::string name = value(stem, number);
        const Path file = m_profile.pictureFile(name);
        // pictureSize is called only when a name is given. It must hold a function by then, since
        // calling an empty std::function throws.
        const auto size = name.empty() ? std::nullopt : m_rules.pictureSize(file);
        return size ? std::optional(Picture{file, *size}) : std::nullopt;
    }

    const LauncherProfile& m_profile;
    const TableRules& m_rules;
    std::string_view m_section;
    Profile m_keys;
    std::map<std::string, std::string> m_rawValues;
};

} // namespace

// Looks at the file name alone and ignores its case: /opt/Phonix.EXE is phonix.
bool LauncherEntry::isProgram(std::string_view name) const
{
    return toLower(Path(program).filename().native()) == std::string(name) + ".exe";
}

LauncherTable readTable(const LauncherProfile& profile, Mode mode, const TableRules& rules, LauncherTable inUse)
{
    const SectionReader section(profile, mode, rules);
    LauncherTable table = std::move(inUse);
    // Set before the carry, so the section gets a title even when neither it nor inUse has one.
    if (table.title.empty())
        table.title = programName;
    section.carry("window-title", table.title);
    // For the launch pad, background and layout pass through from inUse, neither read nor written.
    if (mode != Mode::LaunchPad) {
        section.carry("backgroundbmp-filename", table.background);
        if (!rules.buttonMode()) {
            section.carry("icon-positionx", table.iconPosition.x);
            section.carry("icon-positiony", table.iconPosition.y);
            section.carry("icon-width", table.iconStep.x);
            section.carry("icon-height", table.iconStep.y);
        }
        section.carry("ismap-positionx", table.cellPosition.x);
        section.carry("ismap-positiony", table.cellPosition.y);
        section.carry("ismap-separatorx", table.cellGap.x);
        section.carry("ismap-separatory", table.cellGap.y);
        section.carry("ismap-columns", table.columns);
    }

    table.entries.clear();
    // Numbers may have gaps: exe0 and exe2 become entries 0 and 1.
    for (int number = 0; number < rules.maximumApps; ++number) {
        if (auto entry = section.entry(number))
            table.entries.push_back(std::move(*entry));
    }
    // Connect, EnterStartup and SwitchView entries count. One Connect, one SwitchView and five
    // programs give 2.
    table.toolBarEntries = int(std::ranges::count_if(table.entries, [](const LauncherEntry& entry) {
        return entry.kind != EntryKind::Program && entry.kind != EntryKind::LeaveStartup;
    }));
    return table;
}

} // namespace glancer::launcher
