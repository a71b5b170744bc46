/*
 * Reads the viewer's registry values as text and turns them into numbers, recent files, tool bars
 * and window placements. Numbers pass through readRegNumbers(), which may return a shortened list,
 * so each reader checks the length before it picks out fields. Writing goes through
 * WriteRegString(), so a value that is absent from the registry is not remembered.
 */
#include "viewer/core/settings.h"

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::viewer {

namespace {

constexpr const char* settingsSection = "SETTINGS";

std::string recentFileName(size_t index)
{
    return fmt::format("File{}", index + 1);
}

/// None for a missing value. Ids and coordinates have 16 bits.
std::vector<int> readRegNumbers(std::string_view section, std::string_view name)
{
    std::vector<int> numbers;
    for (const int64_t number : leadingNumbers(ReadRegString(section, name).value_or(""))) {
        // Signed and unsigned 16-bit values both pass. The first number outside ends the list: 10,
        // 70000, 5 leaves only 10.
        if (number < INT16_MIN || number > UINT16_MAX)
            break;
        numbers.push_back(int(number));
    }
    return numbers;
}

} // namespace

std::optional<std::string> ReadRegString(std::string_view section, std::string_view name)
{
    return registry::value(registry::suiteKey(section, name));
}

std::optional<int> readRegNumber(std::string_view section, std::string_view name)
{
    const auto numbers = readRegNumbers(section, name);
    return numbers.empty() ? std::nullopt : std::optional(numbers.front());
}

bool WriteRegString(std::string_view name, std::string_view text)
{
    const auto present = ReadRegString(settingsSection, name);
    // An equal text counts as success without a write. False means that the value is missing or
    // that writing failed.
    return present && (*present == text || registry::setValue(registry::suiteKey(settingsSection, name), text));
}

void RecentFiles::load()
{
    m_files.clear();
    for (size_t i = 0; i < capacity; ++i) {
        if (const Path file = ReadRegString(settingsSection, recentFileName(i)).value_or(""); isRegularFile(file))
            m_files.push_back(file);
    }
    // Saving closes the gaps: when the second of four files is gone, the third and fourth move up
    // and File4 is emptied.
    save();
}

void RecentFiles::save() const
{
    // Slots beyond the end of the list are blanked, or a dropped file would come back with the
    // next load().
    for (size_t i = 0; i < capacity; ++i)
        WriteRegString(recentFileName(i), i < m_files.size() ? m_files[i].native() : "");
}

void RecentFiles::add(const Path& file)
{
    // Erasing first moves a file that is listed already to the front instead of listing it twice.
    std::erase(m_files, file);
    m_files.insert(m_files.begin(), file);
    m_files.resize(std::min(m_files.size(), capacity));
}

std::optional<ToolbarSpec> ToolbarSpec::read(std::string_view viewerName)
{
    constexpr int headWords = 2;
    const auto numbers = readRegNumbers("ToolBar", viewerName);
    // The second number counts the commands that follow. "7 2 100 101" gives pictures 7 and
    // commands 100 and 101; with a count of 3 the value is incomplete. Numbers beyond the count
    // are ignored.
    if (numbers.size() < headWords || numbers[1] < 0 || numbers[1] > std::ssize(numbers) - headWords)
        return std::nullopt;
    const auto commands = numbers.begin() + headWords;
    return ToolbarSpec{numbers[0], {commands, commands + numbers[1]}};
}

std::optional<Placement> Placement::read()
{
    enum { Flags, ShowCommand, MinimizedX, MinimizedY, MaximizedX, MaximizedY, Left, Top, Right, Bottom, Count };
    const auto numbers = readRegNumbers(settingsSection, "wPos");
    if (numbers.size() < Count)
        return std::nullopt;
    return Placement{State(numbers[ShowCommand]), numbers[Left], numbers[Top], numbers[Right], numbers[Bottom]};
}

void Placement::write() const
{
    // Where a minimised or maximised window stands is the window manager's affair.
    WriteRegString("wPos", fmt::format("0 {} -1 -1 -1 -1 {} {} {} {}", int(state), left, top, right, bottom));
}

void restoreWorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(ReadRegString(settingsSection, "WorkDir").value_or(""), ignored);
}

void saveWorkingDirectory()
{
    std::error_code ignored;
    WriteRegString("WorkDir", std::filesystem::current_path(ignored).native());
}

} // namespace glancer::viewer
