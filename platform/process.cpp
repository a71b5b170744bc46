/*
 * Starts other programs and follows them to their end, names a process so that a later one can
 * tell whether it is gone, and runs a call in a forked child whose crash stays there. A Process
 * has the duty to collect its child: the status is fetched once and then kept. A Process destroyed
 * before that hands its id to a list shared by the whole program. Owner marks join the process id,
 * its start time and a tag of the system, and isOwnerGone() takes apart what ownerMark() built.
 */
#include "platform/process.h"

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glancer {

namespace {

// The check for a regular file is needed because directories commonly pass X_OK too.
bool isProgram(const Path& path)
{
    return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<ExitStatus> reap(pid_t id, int options)
{
    int status = 0;
    // With WNOHANG, waitpid() returns 0 while the child runs. A signal must not cut the wait
    // short, hence the retry.
    if (TEMP_FAILURE_RETRY(::waitpid(id, &status, options)) == 0)
        return std::nullopt;
    return WIFSIGNALED(status) ? ExitStatus{.signal = WTERMSIG(status)} : ExitStatus{.code = WEXITSTATUS(status)};
}

/// Collects the programs that nobody watches any more, so that they do not pile up as zombies.
void reapUnwatched(pid_t another)
{
    // Allocated and never freed, so that a static Process destroyed at exit still finds the list.
    static auto& unwatched = *new std::vector<pid_t>;
    unwatched.push_back(another);
    // Programs that still run stay listed until the next unwatched one arrives.
    std::erase_if(unwatched, [](pid_t id) { return reap(id, WNOHANG).has_value(); });
}

// Leaves only through _exit(), because the child is a copy of the parent and must not run the
// parent's exit handlers or return into its stack. The exit code is not what the parent reads: an
// empty pipe tells it that the call failed.
[[noreturn]] void runAsTrappedChild(pid_t parent, const std::function<int()>& call, const FileDescriptor& resultPipe)
{
    // The signal comes only for a parent that ends from now on: one that is gone already must be asked after.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(EXIT_FAILURE);
    forgetParentsMessaging();
    try {
        const int result = call();
        resultPipe.writeAll({reinterpret_cast<const char*>(&result), sizeof result});
    } catch (...) {
        ::_exit(EXIT_FAILURE);
    }
    ::_exit(EXIT_SUCCESS);
}

// Accepts the text only if all of it is a number that fits: "12x" stops at the x and gives
// nothing. A signed type lets "-5" through, so callers check the range.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view digits, int base = 10)
{
    Number number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

/// When the process started, in clock ticks since the boot. With its id, this names one process for good.
std::optional<uint64_t> startTime(pid_t id)
{
    const std::string status = readFile(fmt::format("/proc/{}/stat", id)).value_or("");
    // The program's name comes first, in parentheses, and may hold anything; numbers follow from the third field on.
    const size_t nameEnd = status.rfind(')');
    if (nameEnd == status.npos)
        return std::nullopt;
    // The first word after the name is field 3, so field 22, the start time, has index 19.
    constexpr size_t startField = 22 - 3;
    const auto fields = words(std::string_view(status).substr(nameEnd + 1));
    return fields.size() > startField ? wholeNumber<uint64_t>(fields[startField]) : std::nullopt;
}

/// Where files are shared, another machine, an earlier boot or another process namespace gives the same process ids
/// to other processes. This tells them apart.
const std::string& systemTag()
{
    static const std::string tag = [] {
        const std::string boot = readFile("/proc/sys/kernel/random/boot_id").value_or("");
        std::error_code error;
        const std::string space = std::filesystem::read_symlink("/proc/self/ns/pid", error).native();
        // One half alone could match on another system. An empty tag makes ownerMark() give no
        // mark and isOwnerGone() answer false.
        if (boot.empty() || space.empty())
            return std::string();
        uint64_t hash = 14695981039346656037U; // FNV-1a
        for (const char c : boot + space)
            hash = (hash ^ uint8_t(c)) * 1099511628211U;
        return fmt::format("{:016x}", hash);
    }();
    return tag;
}

} // namespace

std::optional<Path> findProgram(const Path& name)
{
    std::vector<Path> spellings{name};
    // "bin/Viewer.EXE" is tried as "bin/viewer" first, then as it was written.
    if (equalsIgnoringCase(name.extension().native(), ".exe"))
        spellings.insert(spellings.begin(), name.parent_path() / toLower(name.stem().native()));

    std::error_code error;
    // A name with a directory part is taken from the current directory; an absolute one replaces
    // it when the two are joined. A bare name is not looked for in the current directory unless
    // the search path holds it.
    std::vector<Path> directories{std::filesystem::current_path(error)};
    if (!name.has_parent_path()) {
        directories = searchPath();
        directories.insert(directories.begin(), installationDirectory());
    }
    for (const Path& directory : directories) {
        for (const Path& spelling : spellings) {
            if (isProgram(directory / spelling))
                return directory / spelling;
        }
    }
    return std::nullopt;
}

std::optional<Process> Process::start(const std::vector<std::string>& arguments, const Path& workingDirectory)
{
    const auto program = arguments.empty() ? std::nullopt : findProgram(arguments.front());
    if (!program)
        return std::nullopt;
    // These pointers borrow from program and arguments, which must stay unchanged until the spawn
    // returns. The program sees its resolved path as its first argument.
    std::vector<char*> argv{const_cast<char*>(program->c_str())};
    for (const std::string& argument : std::span(arguments).subspan(1))
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!workingDirectory.empty())
        ::posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    // As leader of a new session the child also leads a process group whose number is its own id;
    // kill() relies on that.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t id = 0;
    // posix_spawn() returns the error number itself and does not report through errno.
    const int error = ::posix_spawn(&id, program->c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error)
        return std::nullopt;
    return Process(id);
}

Process& Process::operator=(Process&& other) noexcept
{
    // Swapping leaves this object's former child in the other one, whose destructor then sees to
    // it. The move constructor swaps with a fresh object, so the source ends up with id 0 and has
    // nothing to collect.
    std::swap(m_id, other.m_id);
    std::swap(m_status, other.m_status);
    return *this;
}

Process::~Process()
{
    if (m_id && !m_status)
        reapUnwatched(m_id);
}

std::optional<ExitStatus> Process::exitStatus()
{
    // A child can be collected only once, so the answer is kept for later calls, wait() and the
    // destructor.
    if (!m_status)
        m_status = reap(m_id, WNOHANG);
    return m_status;
}

ExitStatus Process::wait()
{
    if (!m_status)
        m_status = reap(m_id, 0);
    return *m_status;
}

void Process::kill()
{
    // The negative id addresses the whole process group. Until the child is collected its id
    // cannot be given to another process; afterwards it can, so no signal is sent then.
    if (!m_status)
        ::kill(-m_id, SIGKILL);
    wait();
}

bool isRunning(pid_t id)
{
    // WNOWAIT leaves an ended child to be collected by its Process. For a process that is not our
    // child the call fails and si_pid stays 0, so that kill() with signal 0 decides.
    siginfo_t ended{};
    ::waitid(P_PID, id, &ended, WEXITED | WNOHANG | WNOWAIT);
    return ended.si_pid == 0 && ::kill(id, 0) == 0;
}

std::string ownerMark()
{
    const pid_t self = ::getpid();
    const auto started = startTime(self);
    return started && !systemTag().empty() ? fmt::format("{}.{}.{}", self, *started, systemTag()) : std::string();
}

bool isOwnerGone(std::string_view mark)
{
    const std::vector<std::string_view> fields = split(mark, '.');
    // The tag comes first in importance: under another one, the id and start time say nothing
    // about processes here.
    if (fields.size() != 3 || systemTag().empty() || fields[2] != systemTag())
        return false;
    const auto id = wholeNumber<pid_t>(fields[0]);
    const auto started = wholeNumber<uint64_t>(fields[1]);
    // To kill(), zero and negative ids mean groups of processes, not one.
    if (!id || *id <= 0 || !started)
        return false;
    // Other errors, such as a lack of permission, mean that the process exists.
    if (::kill(*id, 0) != 0)
        return errno == ESRCH;
    // The id may have gone to a newer process.
    const auto running = startTime(*id);
    return running && *running != *started;
}

bool openWithDefaultApplication(const Path& file)
{
    std::error_code error;
    // The Process is dropped at once and goes to the unwatched list. Success means that xdg-open
    // started, not that the file was opened.
    return Process::start({"xdg-open", std::filesystem::absolute(file, error)}).has_value();
}

std::optional<int> runTrapped(const std::function<int()>& call, const std::function<bool()>& whileWaiting)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0)
        runAsTrappedChild(parent, call, writing);
    // With the parent's copy open, the read below would not see the pipe end when the child dies
    // without an answer.
    writing.close();

    constexpr int pauseMs = 10;
    pollfd answer{reading.get(), POLLIN};
    // A result and a closed pipe both make poll() return 1 and end the loop. Without a callback
    // the blocking read does the waiting.
    while (whileWaiting && ::poll(&answer, 1, pauseMs) <= 0) {
        if (!whileWaiting()) {
            ::kill(child, SIGKILL);
            break;
        }
    }
    int result = 0;
    const bool answered = TEMP_FAILURE_RETRY(::read(reading.get(), &result, sizeof result)) == sizeof result;
    // Comes after the read, which ends when the child has written or is gone, and keeps it from
    // staying a zombie.
    reap(child, 0);
    return answered ? std::optional(result) : std::nullopt;
}

} // namespace glancer
