/*
 * Keeps the state of the running setup and does the work on it that needs the file system. Paths
 * written with drive letters are mapped to system paths through the table of drives, and the copy
 * list is carried out from paths mapped earlier. Callers share one object through session(), so
 * what one call stores the next one sees.
 */
#include "netsuite/installer/standins/session.h"

#include "netsuite/installer/paths.h"
#include "platform/files.h"
#include "platform/text.h"

namespace glancer::installer {

// With D at /mnt/d, "D:\..\NET" gives /mnt/d/NET. A path without a drive is taken from the current
// directory.
Path Session::systemPath(std::string_view path) const
{
    std::error_code error;
    const std::string name = replaced(path, "\\", "/");
    if (!setup::startsAtDrive(name))
        return std::filesystem::absolute(name, error).lexically_normal();
    const auto drive = drives.find(toUpper(name[0]));
    if (drive == drives.end())
        return {};
    // Made absolute first, since ".." does not lead out of a drive.
    const Path onDrive = Path('/' + name.substr(2)).lexically_normal().relative_path();
    // Joining an empty path would add a slash to the root.
    return onDrive.empty() ? drive->second : drive->second / onDrive;
}

// A letter in the path is returned even if no such drive exists. Otherwise the innermost root
// wins: with C at / and D at /mnt/d, /mnt/d/x is on D. The answer is 0 if no root contains the
// path.
char Session::driveOf(std::string_view path) const
{
    if (setup::startsAtDrive(path))
        return toUpper(path[0]);
    const Path file = systemPath(path);
    char nearest = 0;
    for (const auto& [letter, root] : drives) {
        if (isWithin(file, root) && (!nearest || isWithin(root, drives.at(nearest))))
            nearest = letter;
    }
    return nearest;
}

bool Session::copyFiles() const
{
    for (const Copy& copy : copyList) {
        std::error_code error;
        std::filesystem::create_directories(copy.target.parent_path(), error);
        auto output = PendingFile::create(copy.target);
        constexpr auto overwrite = std::filesystem::copy_options::overwrite_existing;
        if (!output || !std::filesystem::copy_file(copy.source, output->path(), overwrite, error) || !output->commit())
            return false;
    }
    return true;
}

Session& session()
{
    static Session current;
    return current;
}

// A result larger than the buffer tells the caller that the text was cut. A size of 0 only asks
// for the length.
int32_t deliver(std::string_view text, char* buffer, int32_t size)
{
    if (size > 0)
        copyText({buffer, size_t(size)}, text);
    return int32_t(text.size());
}

} // namespace glancer::installer
