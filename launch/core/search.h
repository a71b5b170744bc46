#pragma once

// The search for the known applications of a document class.

#include "launch/core/settings.h"

#include <deque>
#include <set>

namespace glancer::launch {

struct Place {
    enum class Kind { DesktopEntries, SearchPath, LocalDisk, NetworkDisk };

    Kind kind;
    Path root; ///< of a disk

    /// As the list of places shows it, and as the progress dialog does.
    std::string name() const;
    std::string label() const;
};

constexpr const char* systemMountTable = "/proc/self/mounts";

/// The desktop's entries, PATH, and then the mounted disks.
std::vector<Place> allPlaces(const Path& mountTable = systemMountTable);

/// Goes in small steps, so that its caller can show them and stop.
class ApplicationSearch {
public:
    ApplicationSearch(DocumentClass documentClass, const std::vector<Place>& places);

    /// Looks through one directory. False when none was left.
    bool step();
    const Place& place() const { return m_current.place; }
    const Path& directory() const { return m_current.directory; }

    const std::vector<Path>& found() const { return m_found; }
    /// Of the programs found, the one that stands first among the known applications.
    size_t preferred() const { return m_preferred; }

private:
    struct Visit {
        Place place;
        Path directory;
    };

    void examine(const std::filesystem::directory_entry& entry);
    void match(const Path& program);

    std::vector<KnownApplication> m_known;
    std::set<Path> m_mountPoints;
    std::deque<Visit> m_pending;
    Visit m_current{};
    std::vector<Path> m_found;
    size_t m_preferred = 0;
    int m_preferredRank = INT16_MAX;
};

} // namespace glancer::launch
