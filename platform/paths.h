#pragma once

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace glancer {

using Path = std::filesystem::path;

/// Where the programs, modules and shipped data lie.
const Path& installationDirectory();
/// The user's own settings. It is made when the first of them is written.
Path settingsDirectory();
Path temporaryDirectory();
/// For sockets and locks: one per user and display, closed to everybody else. Nothing when that cannot be had. Where
/// `status` is given, it is filled with what the check of the directory found.
std::optional<Path> runtimeDirectory(struct stat* status = nullptr);
/// The entries of PATH that are absolute; the others would depend on the working directory.
std::vector<Path> searchPath();

} // namespace glancer
