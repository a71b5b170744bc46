#pragma once

#include "platform/paths.h"

namespace glancer::installer {

/// Whether the path is the directory or lies below it, once links are followed. Neither need exist.
inline bool isWithin(const Path& path, const Path& directory)
{
    std::error_code error;
    const Path way = path.empty() || directory.empty() ? Path() : std::filesystem::relative(path, directory, error);
    return !way.empty() && *way.begin() != "..";
}

} // namespace glancer::installer
