#pragma once

#include "platform/process.h"

#include <list>

namespace glancer::launcher {

class ProcessService {
public:
    virtual ~ProcessService() = default;

    /// A process that runs this executable, whoever started it.
    virtual std::optional<pid_t> find(const Path& file) = 0;
    /// The command's first word is the executable.
    virtual std::optional<pid_t> start(const std::vector<std::string>& command, const Path& workingDirectory) = 0;
    /// Those of our starting that have ended since the last call.
    virtual std::vector<pid_t> collectEnded() = 0;
};

class SystemProcesses final : public ProcessService {
public:
    std::optional<pid_t> find(const Path& file) override;
    std::optional<pid_t> start(const std::vector<std::string>& command, const Path& workingDirectory) override;
    std::vector<pid_t> collectEnded() override;

private:
    struct Task {
        Path file;
        Process process;
    };

    std::list<Task> m_tasks;
};

} // namespace glancer::launcher
