#pragma once

#include "platform/paths.h"

#include <string>

namespace glancer::viewer {

/// The arguments of a start, with the directory in which they were given. The viewer's own is a different one.
struct CommandLine {
    Path directory;
    std::vector<std::string> arguments;

    static CommandLine ofProcess(int argumentCount, char** argumentVector);
};

/// What a command line asks for.
struct Invocation {
    explicit Invocation(const CommandLine& line);

    bool temporary = false;                ///< "/D": the files are deleted after use
    bool standalone = false;               ///< "/V": no document management, and no word about missing files
    std::optional<std::string> documentId; ///< counts instead of the files while document management is in use
    std::vector<Path> files;               ///< absolute
};

} // namespace glancer::viewer
