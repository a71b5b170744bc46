/*
 * Finds installed programs that the registry knows for a document class. allPlaces offers the
 * places, and the constructor turns the chosen ones into a queue of directories. Each step takes
 * one directory from the queue; examine puts subdirectories back into it and passes candidates to
 * match, which keeps the known ones and tracks the preferred one.
 */
#include "launch/core/search.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>
#include <mntent.h>

namespace glancer::launch {

namespace {

using enum Place::Kind;

// Once this many are found, match turns down all others, though step still works through the
// remaining directories.
constexpr size_t mostPrograms = 10;

struct Mount {
    std::string device;
    Path directory;
    std::string type;
};

std::vector<Mount> mounts(const Path& table)
{
    std::vector<Mount> all;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(::setmntent(table.c_str(), "re"), ::endmntent);
    // getmntent reuses its storage on the next call, so the strings are copied at once. A table
    // that cannot be opened gives an empty list.
    while (const mntent* entry = file ? ::getmntent(file.get()) : nullptr)
        all.push_back({entry->mnt_fsname, entry->mnt_dir, entry->mnt_type});
    return all;
}

/// Nothing for a pseudo file system, and for the image of a package.
std::optional<Place::Kind> kindOf(const Mount& mount)
{
    // Tested first, so that a root directory mounted over the network counts as a network disk.
    constexpr std::string_view networkTypes[] = {"nfs", "nfs4", "cifs", "smb3", "9p", "afs", "ceph", "fuse.sshfs"};
    if (std::ranges::count(networkTypes, mount.type))
        return NetworkDisk;
    // The root counts whatever its device is called, and zfs names a pool instead of a path under
    // /dev. A mount can also cover a single file, which the directory check leaves out.
    if (mount.directory == "/" || mount.type == "zfs"
        || (mount.device.starts_with("/dev/") && mount.type != "squashfs"))
        return isDirectory(mount.directory) ? std::optional(LocalDisk) : std::nullopt;
    return std::nullopt;
}

std::string environment(const char* name, const std::string& otherwise = {})
{
    // A variable that is set but empty counts as missing.
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

std::vector<Path> desktopEntryDirectories()
{
    const std::string all = environment("XDG_DATA_HOME", environment("HOME") + "/.local/share") + ':'
                            + environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::vector<Path> directories;
    for (const Path directory : split(all, ':')) {
        // The XDG base directory rules have relative paths ignored.
        if (directory.is_absolute())
            directories.push_back(directory / "applications");
    }
    return directories;
}

std::vector<Path> directoriesOf(const Place& place)
{
    if (place.kind == DesktopEntries)
        return desktopEntryDirectories();
    return place.kind == SearchPath ? searchPath() : std::vector{place.root};
}

/// The first word of the entry's command, which may stand in quotes, and may leave its directory to PATH.
std::optional<Path> programOfEntry(const Path& file)
{
    for (const auto& [key, command] : Profile::load(file).entries("Desktop Entry")) {
        if (key != "Exec")
            continue;
        // 1 after an opening quote, otherwise 0, which also selects the character that ends the
        // word. "edit %U" gives edit; with quotes around /opt/my app/run the blank inside is kept.
        // If the end is not found, the rest of the command is taken.
        const size_t start = command.starts_with('"');
        return findProgram(command.substr(start, command.find(start ? '"' : ' ', start) - start));
    }
    return std::nullopt;
}

} // namespace

std::string Place::name() const
{
    if (root.empty())
        return kind == DesktopEntries ? "Registration DB" : "Path";
    return root.native() + (kind == LocalDisk ? "  (local)" : "  (network)");
}

std::string Place::label() const
{
    if (root.empty())
        return kind == DesktopEntries ? "Registration database" : "PATH";
    return root;
}

std::vector<Place> allPlaces(const Path& mountTable)
{
    std::vector<Place> places{{DesktopEntries}, {SearchPath}};
    for (const Mount& mount : mounts(mountTable)) {
        // A directory that is mounted more than once is listed once, with the kind of its first
        // suitable mount.
        if (const auto kind = kindOf(mount); kind && !std::ranges::count(places, mount.directory, &Place::root))
            places.push_back({*kind, mount.directory});
    }
    return places;
}

ApplicationSearch::ApplicationSearch(DocumentClass documentClass, const std::vector<Place>& places)
    : m_known(knownApplications(documentClass))
{
    // Holds every mount of the system, pseudo file systems included, so that a walk from the root
    // stays out of /proc. Another disk is searched only as a place of its own.
    for (const Mount& mount : mounts(systemMountTable))
        m_mountPoints.insert(mount.directory);
    for (const Place& place : places) {
        for (const Path& directory : directoriesOf(place))
            m_pending.push_back({place, directory});
    }
}

bool ApplicationSearch::step()
{
    if (m_pending.empty())
        return false;
    // Taken out of the queue before the walk, because examine adds to the queue while it asks for
    // the current place.
    m_current = std::move(m_pending.front());
    m_pending.pop_front();
    std::error_code error;
    // A directory that cannot be read yields no entries, and an error on the way ends the walk
    // through it. Either way the step counts as done.
    for (std::filesystem::directory_iterator entry(directory(), error), end; entry != end; entry.increment(error))
        examine(*entry);
    return true;
}

void ApplicationSearch::examine(const std::filesystem::directory_entry& entry)
{
    // A walk stays on its disk: it follows no link, and enters nothing that is mounted on it.
    const Path& path = entry.path();
    std::error_code error;
    // Directories of PATH are not descended into. Elsewhere a subdirectory goes to the front of
    // the queue, so that a place is finished before the next one begins.
    if (place().kind != SearchPath && !m_mountPoints.contains(path) && !entry.is_symlink(error)
        && entry.is_directory(error))
        m_pending.push_front({place(), path});
    else if (place().kind != DesktopEntries)
        match(path);
    else if (const auto program = path.extension() == ".desktop" ? programOfEntry(path) : std::nullopt)
        match(*program);
}

void ApplicationSearch::match(const Path& program)
{
    const std::string name = program.filename();
    const auto known = std::ranges::find_if(
        m_known, [&](const KnownApplication& each) { return equalsIgnoringCase(each.program, name); });
    // The same program can turn up through PATH and again on its disk. Two names for one file
    // still count as two.
    const auto isTheSame = [&](const Path& other) { return other.filename() == name && isSameFile(other, program); };
    // The comparison of names comes first and spares the other files the costlier checks.
    if (known == m_known.end() || m_found.size() == mostPrograms || findProgram(program) != program
        || std::ranges::any_of(m_found, isTheSame))
        return;
    // A lower index is more wanted. If index 3 is found first and index 1 next, the preferred
    // position goes from 0 to 1. It is noted before the program is added, when the size is still
    // the position to come.
    if (known->index < m_preferredRank) {
        m_preferredRank = known->index;
        m_preferred = m_found.size();
    }
    m_found.push_back(program);
}

} // namespace glancer::launch
