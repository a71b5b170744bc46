/*
 * Finds the launcher's profile and reads and writes its settings. find() settles the path once;
 * after that every read loads the file and every write goes through Profile::update, so no
 * contents are kept between calls.
 */
#include "netsuite/launcher/core/launcher_profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::launcher {

namespace {

// The order must match Mode, since nameOf() indexes this array with the enumerator and modeNamed()
// turns an index back into one.
constexpr std::string_view modeNames[] = {"launcher", "launchpad", "startup"};
constexpr std::string_view positionKey = "launchpad-position";

int limited(int64_t number)
{
    return int(std::clamp<int64_t>(number, INT16_MIN, INT16_MAX));
}

} // namespace

std::string_view nameOf(Mode mode)
{
    return modeNames[int(mode)];
}

std::optional<Mode> modeNamed(std::string_view name)
{
    // Only the argument is lowered, so the names in the array have to stay in lower case.
    const auto* found = std::ranges::find(modeNames, toLower(name));
    return found == std::end(modeNames) ? std::nullopt : std::optional(Mode(found - modeNames));
}

LauncherProfile::LauncherProfile(const Path& file)
{
    std::error_code error;
    // An absolute path keeps naming the same file if the working directory changes later.
    m_file = std::filesystem::absolute(file, error);
}

LauncherProfile LauncherProfile::find(const Path& named)
{
    if (isRegularFile(named))
        return LauncherProfile(named);
    const Path own = settingsDirectory() / fileName;
    const Path shipped = installationDirectory() / fileName;
    // The shipped file is copied only while the user has none, so existing settings are not
    // overwritten.
    if (const auto text = isRegularFile(own) ? std::nullopt : readFile(shipped))
        Profile::update(own, [&](Profile& profile) { profile = Profile(*text); });
    // The second look at the user's file covers a copy that failed; the shipped file is then used
    // directly.
    return LauncherProfile(isRegularFile(own) ? own : shipped);
}

bool LauncherProfile::write(std::string_view section, std::string_view key, std::string_view value) const
{
    return Profile::update(m_file, [&](Profile& profile) { profile.setValue(section, key, value); });
}

bool LauncherProfile::writeMode(Mode mode) const
{
    return write(defaultSection, "current-section", nameOf(mode));
}

Path LauncherProfile::pictureFile(const Path& name) const
{
    const Path beside = m_file.parent_path() / name;
    return isRegularFile(beside) ? beside : installationDirectory() / name;
}

std::optional<Extent> LauncherProfile::launchPadPosition() const
{
    // Commas count as blanks, so "10,20,300,200" gives the position 10, 20. Fewer than four
    // numbers, or a width or height of 0, give no position.
    const auto numbers =
        leadingNumbers(replaced(read().value(nameOf(Mode::LaunchPad), positionKey).value_or(""), ",", " "));
    if (numbers.size() < 4 || numbers[2] == 0 || numbers[3] == 0)
        return std::nullopt;
    return Extent{limited(numbers[0]), limited(numbers[1])};
}

void LauncherProfile::writeLaunchPadPosition(const Box& window) const
{
    write(nameOf(Mode::LaunchPad), positionKey,
          fmt::format("{} {} {} {}", window.x, window.y, window.width, window.height));
}

int numberOf(const Profile& profile, std::string_view section, std::string_view key)
{
    return limited(profile.number(section, key).value_or(0));
}

} // namespace glancer::launcher
