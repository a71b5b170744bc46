#include "viewer/core/command_line.h"

#include "platform/text.h"

#include <fmt/format.h>

namespace glancer::viewer {

namespace {

/// One spelling for a file, by which it is known when it is opened again. A link keeps its own name.
Path resolved(const Path& name)
{
    std::error_code error;
    const Path directory = std::filesystem::canonical(name.parent_path(), error);
    return error ? name : directory / name.filename();
}

} // namespace

CommandLine CommandLine::ofProcess(int argumentCount, char** argumentVector)
{
    // A directory that has been removed has no name. Relative names must then find nothing, wherever they are read.
    std::error_code error;
    const Path directory = std::filesystem::current_path(error);
    return {error ? "/dev/null" : directory, {argumentVector + 1, argumentVector + argumentCount}};
}

Invocation::Invocation(const CommandLine& line)
{
    // A switch counts only before another argument, and drops the names before it. "/O" asks for what always holds:
    // names are taken as they are.
    std::vector<std::string_view> names;
    for (const std::string& argument : line.arguments) {
        const std::string word = toUpper(argument);
        const bool counts = &argument != &line.arguments.back() || (word == "/V" && names.empty());
        if (counts && (word == "/D" || word == "/O" || word == "/V")) {
            temporary |= word == "/D";
            standalone |= word == "/V";
            names.clear();
        } else if (!argument.empty()) {
            names.push_back(argument);
        }
    }

    if (!names.empty() && names.front().starts_with("::"))
        documentId = fmt::format("{}", fmt::join(names, " "));
    for (const std::string_view name : names)
        files.push_back(resolved(line.directory / name));
}

} // namespace glancer::viewer
