#pragma once

#include "platform/paths.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace glancer {

struct ExitStatus {
    int code = 0;
    int signal = 0; ///< nonzero when a signal ended the program

    bool succeeded() const { return code == 0 && signal == 0; }
};

/// The executable file that a name means. "X.EXE" means x; a bare name is looked for in the installation directory,
/// then along PATH.
std::optional<Path> findProgram(const Path& name);

/// A program that we started. It has a session of its own, and runs on when this object, or this process, is gone.
class Process {
public:
    /// No shell is involved: the arguments arrive as they are. The first names the program, as for findProgram().
    static std::optional<Process> start(const std::vector<std::string>& arguments, const Path& workingDirectory = {});

    Process(Process&& other) noexcept { *this = std::move(other); }
    Process& operator=(Process&& other) noexcept;
    ~Process();

    pid_t id() const { return m_id; }
    /// Nothing while the program runs.
    std::optional<ExitStatus> exitStatus();
    ExitStatus wait();
    /// Ends the program and its children, and waits for that.
    void kill();

private:
    explicit Process(pid_t id)
        : m_id(id)
    {
    }

    pid_t m_id = 0;
    std::optional<ExitStatus> m_status;
};

/// For any process. A child that has ended runs no more, collected or not.
bool isRunning(pid_t id);

/// Tells this process from every other that ran or runs where its files can be seen, in letters that a file name can
/// hold, so that what a process leaves behind can be told from what a running one still uses. Empty where the system
/// does not say enough.
std::string ownerMark();
/// True only when the mark is of this machine, boot and process namespace, and its process has ended for certain. A
/// mark that is not understood never means a process that is gone.
bool isOwnerGone(std::string_view mark);

/// Hands a file to whatever the desktop opens it with.
bool openWithDefaultApplication(const Path& file);

/// The fault trap. Runs the call in a child process and returns its result, or nothing when it crashed or threw. Only
/// the result and what the call did to files come back, and the call must not touch a window. `whileWaiting` is called
/// every few milliseconds; false from it kills the child.
std::optional<int> runTrapped(const std::function<int()>& call, const std::function<bool()>& whileWaiting = {});

} // namespace glancer
