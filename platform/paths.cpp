/*
 * Works out the program's directories, the installation from this library's own file and the
 * others from environment variables. A variable that names a directory counts only when it is
 * absolute; unset, empty or relative, it gives way to the next choice. Only runtimeDirectory()
 * creates anything.
 */
#include "platform/paths.h"

#include "platform/text.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glancer {

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<Path> directoryNamedBy(const char* variable)
{
    const Path path = environment(variable);
    return path.is_absolute() ? std::optional(path) : std::nullopt;
}

/// Made only where it is missing: a broadcast asks for it again and again.
bool makePrivateDirectory(const Path& path, uid_t owner, struct stat& status)
{
    if (::lstat(path.c_str(), &status) != 0) {
        ::mkdir(path.c_str(), S_IRWXU);
        // Another process may have made the directory in the meantime, so this second look
        // decides, not the result of mkdir().
        if (::lstat(path.c_str(), &status) != 0)
            return false;
    }
    // lstat() does not follow links, so a symbolic link is refused here. Mode 0700 passes and 0750
    // does not.
    return S_ISDIR(status.st_mode) && status.st_uid == owner && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

const Path& installationDirectory()
{
    // Every program finds this library beside itself, so its place is the installation's.
    static const Path directory = [] {
        Dl_info library{};
        ::dladdr(reinterpret_cast<void*>(&makePrivateDirectory), &library);
        return std::filesystem::weakly_canonical(library.dli_fname).parent_path();
    }();
    return directory;
}

Path settingsDirectory()
{
    return directoryNamedBy("XDG_CONFIG_HOME").value_or(directoryNamedBy("HOME").value_or("/") / ".config") / "glancer";
}

Path temporaryDirectory()
{
    return directoryNamedBy("TMPDIR").value_or("/tmp");
}

std::optional<Path> runtimeDirectory(struct stat* status)
{
    struct stat own;
    const std::string_view display = environment(environment("DISPLAY").empty() ? "WAYLAND_DISPLAY" : "DISPLAY");
    const uid_t user = ::geteuid();
    // User 1000 on display ":0" gets "glancer-1000-:0". A slash in the display would otherwise
    // split the name into directories.
    const std::string name = "glancer-" + std::to_string(user) + "-" + replaced(display, "/", "_");
    // A directory that fails the check under the first parent is passed over for the second.
    for (const auto& parent : {directoryNamedBy("XDG_RUNTIME_DIR"), std::optional(temporaryDirectory())}) {
        if (parent && makePrivateDirectory(*parent / name, user, status ? *status : own))
            return *parent / name;
    }
    return std::nullopt;
}

std::vector<Path> searchPath()
{
    std::vector<Path> directories;
    for (const std::string_view entry : split(environment("PATH"), ':')) {
        if (entry.starts_with('/'))
            directories.emplace_back(entry);
    }
    return directories;
}

} // namespace glancer
