#pragma once

// The application table: what one display mode shows and starts.

#include "netsuite/launcher/core/launcher_profile.h"

#include <sys/types.h>

namespace glancer::launcher {

enum class EntryKind { Program, LeaveStartup, EnterStartup, Connect, SwitchView };

/// The icons of the launcher's own program.
enum OwnIcon { LauncherIcon, WebIcon, ConnectIcon, HangUpIcon, StartupIcon, LaunchPadIcon };

struct IconSource {
    Path program; ///< empty for the launcher itself
    int index = 0;

    bool operator==(const IconSource&) const = default;
};

struct Picture {
    Path file;
    Extent size;
};

struct LauncherEntry {
    EntryKind kind = EntryKind::Program;
    std::string title;
    std::string program; ///< with ".EXE" where the profile gives no extension
    Path file;           ///< the executable that it means
    std::vector<std::string> arguments;
    Path workingDirectory;
    IconSource icon, alternateIcon;
    std::optional<Picture> up, down; ///< both or none
    pid_t instance = 0;

    /// `name` is in lower case and has no extension.
    bool isProgram(std::string_view name) const;
};

/// What the profile's [default] section and the network decide for all modes.
struct TableRules {
    int maximumApps = 32;
    Extent buttonSize;
    bool dialUpPossible = false;
    /// The dialer that the Connect button starts, which an entry that names it starts too.
    std::optional<Path> dialer;
    /// Nothing for a file that is no picture.
    std::function<std::optional<Extent>(const Path&)> pictureSize;

    bool buttonMode() const { return buttonSize.x > 0 && buttonSize.y > 0; }
};

struct LauncherTable {
    std::string title;
    std::string background;
    Extent iconPosition{20, 20};
    Extent iconStep{60, 70};
    Extent cellPosition{10, 150};
    Extent cellGap{10, 10};
    int columns = 1;

    std::vector<LauncherEntry> entries;
    /// So many of the first entries go on the tool bar in launcher mode.
    int toolBarEntries = 0;

    int count() const { return int(entries.size()); }
};

/// What the mode's section lacks is taken from `inUse`, and written into the section.
LauncherTable readTable(const LauncherProfile& profile, Mode mode, const TableRules& rules, LauncherTable inUse);

} // namespace glancer::launcher
