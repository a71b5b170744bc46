/*
 * Starts programs and tells which are running and which have ended. start adds each new process to
 * m_tasks, find looks there before it searches /proc, and collectEnded takes the ended ones out. A
 * process that find meets only in /proc is not added, so collectEnded does not report it.
 */
#include "netsuite/launcher/core/tasks.h"

#include "platform/files.h"
#include "platform/text.h"

#include <fstream>

namespace glancer::launcher {

namespace {

/// A script's process bears the start of the script's name, and has its path as the interpreter's argument.
bool runsScript(const Path& process, const Path& file)
{
    // The kernel cuts comm to 15 characters, so launch-helper-long.sh appears as launch-helper-l.
    constexpr size_t nameLength = 15;
    std::string name;
    std::getline(std::ifstream(process / "comm"), name);
    if (name != file.filename().native().substr(0, nameLength))
        return false;
    std::ifstream arguments(process / "cmdline");
    for (std::string argument; std::getline(arguments, argument, '\0');) {
        // A relative argument is resolved against that process's own working directory; an
        // absolute one replaces the whole left side.
        if (isSameFile(process / "cwd" / argument, file))
            return true;
    }
    return false;
}

} // namespace

std::optional<pid_t> SystemProcesses::find(const Path& file)
{
    // These count even when they have gone on to run another executable.
    for (Task& task : m_tasks) {
        if (task.file == file && !task.process.exitStatus())
            return task.process.id();
    }
    std::error_code error;
    for (std::filesystem::directory_iterator each("/proc", error); each != end(each); each.increment(error)) {
        const auto id = leadingNumber(each->path().filename().native());
        // For a script, exe leads to the interpreter, hence the second test.
        if (id && (isSameFile(each->path() / "exe", file) || runsScript(each->path(), file)))
            return pid_t(*id);
    }
    return std::nullopt;
}

std::optional<pid_t> SystemProcesses::start(const std::vector<std::string>& command, const Path& workingDirectory)
{
    auto process = Process::start(command, workingDirectory);
    if (!process)
        return std::nullopt;
    // find compares its file with this first word, so both must be spelled alike.
    m_tasks.push_back({command.front(), std::move(*process)});
    return m_tasks.back().process.id();
}

std::vector<pid_t> SystemProcesses::collectEnded()
{
    std::vector<pid_t> ended;
    m_tasks.remove_if([&](Task& task) {
        const bool hasEnded = task.process.exitStatus().has_value();
        // The id is taken now because the task is erased once this returns true. Each end is thus
        // reported once.
        if (hasEnded)
            ended.push_back(task.process.id());
        return hasEnded;
    });
    return ended;
}

} // namespace glancer::launcher
