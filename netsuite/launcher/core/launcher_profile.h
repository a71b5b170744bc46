#pragma once

#include "netsuite/launcher/core/geometry.h"
#include "platform/profile.h"

namespace glancer::launcher {

/// Each display mode has the profile section of its name.
enum class Mode { Launcher, LaunchPad, Startup };

std::string_view nameOf(Mode mode);
std::optional<Mode> modeNamed(std::string_view name);

/// LAUNCHER.INI.
class LauncherProfile {
public:
    static constexpr const char* fileName = "LAUNCHER.INI";
    static constexpr const char* defaultSection = "default";

    /// The named file if there is one. Otherwise the user's own, which begins as a copy of the shipped one.
    static LauncherProfile find(const Path& named);

    const Path& file() const { return m_file; }
    Profile read() const { return Profile::load(m_file); }
    bool write(std::string_view section, std::string_view key, std::string_view value) const;
    bool writeMode(Mode mode) const;

    /// A picture with a relative name lies beside the profile, or in the installation directory.
    Path pictureFile(const Path& name) const;

    std::optional<Extent> launchPadPosition() const;
    void writeLaunchPadPosition(const Box& window) const;

private:
    explicit LauncherProfile(const Path& file);

    Path m_file;
};

/// A number of the profile, within 16 bits; 0 when absent.
int numberOf(const Profile& profile, std::string_view section, std::string_view key);

} // namespace glancer::launcher
