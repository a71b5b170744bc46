#include "platform/files.h"

#include "platform/process.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace glancer {

namespace {

constexpr mode_t permissionBits = 0777;

mode_t permissionsOfNewFiles()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// Writing to a link means writing to the file that it names, even one that is not there yet.
Path followLinks(Path path)
{
    constexpr int mostLinks = 40;
    std::error_code error;
    for (int links = 0; links < mostLinks && std::filesystem::is_symlink(path, error); ++links)
        path = path.parent_path() / std::filesystem::read_symlink(path, error);
    return path;
}

constexpr std::string_view draftPrefix = ".glancer";

/// The prefix, then the maker's mark between a dot and a dash, so that what a process leaves when it ends too early can
/// be found and removed once it is gone.
std::string markedPrefix(std::string_view prefix)
{
    const std::string mark = ownerMark();
    return mark.empty() ? std::string(prefix) : fmt::format("{}.{}-", prefix, mark);
}

bool isAlphanumeric(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isalnum(uint8_t(c)); });
}

/// The maker's mark in a name that markedPrefix(prefix) began, and that letters of its own and perhaps an extension
/// end. Names that other programs make from ours, such as backups and locks, have none.
std::optional<std::string_view> markIn(std::string_view name, std::string_view prefix)
{
    constexpr size_t fewestOwnLetters = 6, mostOwnLetters = 8;
    if (!name.starts_with(prefix) || name.substr(prefix.size(), 1) != ".")
        return std::nullopt;
    name.remove_prefix(prefix.size() + 1);
    const size_t dash = name.find('-');
    const std::string_view rest = name.substr(dash == name.npos ? name.size() : dash + 1);
    const std::string_view own = rest.substr(0, rest.find('.'));
    const std::string_view extension = rest.substr(own.size());
    if (own.size() < fewestOwnLetters || own.size() > mostOwnLetters || !isAlphanumeric(own)
        || (!extension.empty() && !isAlphanumeric(extension.substr(1))))
        return std::nullopt;
    return name.substr(0, dash);
}

bool flushToDisk(const Path& path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file && ::fsync(file.get()) == 0;
}

/// Under a name of its own beside the target, for the moment before it takes the target's place.
std::optional<Path> linkedBeside(const Temporary& draft, const Path& target)
{
    constexpr int tries = 100;
    std::random_device random;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const Path name = target.parent_path() / fmt::format("{}{:08x}", markedPrefix(draftPrefix), random());
        if (draft.linkAs(name))
            return name;
        if (errno != EEXIST)
            break;
    }
    return std::nullopt;
}

} // namespace

/// Puts a draft on the disk while its writer is still at work, so that the flush before it takes a file's place finds
/// little left to wait for. Each flush waits on this thread, never on the writer's. Only a flush helps: a disk with a
/// cache of its own may keep what it was sent until it is told to flush, so sending the pages ahead of it costs as
/// much at the end. What was written while one flush waited is flushed as soon as it ends, so that a disk slower than
/// the writer flushes more at a time, and one that keeps up waits for no more than half a megabyte.
class WriteBack {
public:
    explicit WriteBack(FileDescriptor draft)
        : m_draft(std::move(draft))
        , m_sender([this](const std::stop_token& stop) { send(stop); })
    {
    }

    /// The last flush, and whether all that was flushed reached the disk: an error that this thread was told of is
    /// told to no one else. That flush does not wait for one under way, which covers less.
    [[nodiscard]] bool finish()
    {
        m_sender.request_stop();
        const bool flushed = ::fsync(m_draft.get()) == 0;
        m_sender.join();
        return flushed && !m_failed;
    }

private:
    static constexpr int64_t step = int64_t(512) << 10;
    static constexpr std::chrono::microseconds pause{500};
    static constexpr int64_t blockBytes = 512; ///< the unit of st_blocks

    void send(const std::stop_token& stop)
    {
        std::mutex lock;
        std::condition_variable_any wake;
        std::unique_lock held(lock);
        struct stat status;
        for (int64_t flushed = 0; !stop.stop_requested();) {
            if (::fstat(m_draft.get(), &status) != 0)
                return;
            // What was written, and not how far: a writer may put the end of a file down first.
            const int64_t written = int64_t(status.st_blocks) * blockBytes;
            if (written - flushed < step) {
                wake.wait_for(held, stop, pause, [&stop] { return stop.stop_requested(); });
                continue;
            }
            flushed = written;
            if (::fdatasync(m_draft.get()) != 0) {
                m_failed = true;
                return;
            }
        }
    }

    FileDescriptor m_draft;
    bool m_failed = false; ///< read once the thread has ended
    std::jthread m_sender; ///< ends before the descriptor closes
};

/// None where no thread can start: the flush at the end then does all the waiting.
std::shared_ptr<WriteBack> startWriteBack(const Path& draft)
{
    FileDescriptor file(::open(draft.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        return nullptr;
    try {
        return std::make_shared<WriteBack>(std::move(file));
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool FileDescriptor::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(::write(m_descriptor, bytes.data(), bytes.size()));
        if (written <= 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool FileDescriptor::close()
{
    return m_descriptor < 0 || ::close(std::exchange(m_descriptor, -1)) == 0;
}

FileDescriptor openForReading(const Path& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status;
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return file;
}

std::optional<std::string> readFile(const Path& path)
{
    const FileDescriptor file = openForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[1 << 16];
    while (const ssize_t count = TEMP_FAILURE_RETRY(::read(file.get(), block, sizeof block))) {
        if (count < 0)
            return std::nullopt;
        bytes.append(block, count);
    }
    return bytes;
}

bool writeFile(const Path& path, std::string_view bytes)
{
    auto pending = PendingFile::create(path);
    if (!pending)
        return false;
    FileDescriptor file(::open(pending->path().c_str(), O_WRONLY | O_CLOEXEC));
    return file && file.writeAll(bytes) && file.close() && pending->commit();
}

bool isRegularFile(const Path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool isDirectory(const Path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isSameFile(const Path& a, const Path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

std::optional<Temporary> Temporary::file(std::string_view prefix, std::string_view suffix, const Path& parent)
{
    std::string name = parent / markedPrefix(prefix).append("XXXXXX").append(suffix);
    if (!FileDescriptor(::mkostemps(name.data(), int(suffix.size()), O_CLOEXEC)))
        return std::nullopt;
    return Temporary(name);
}

std::optional<Temporary> Temporary::directory(std::string_view prefix, const Path& parent)
{
    std::string name = parent / markedPrefix(prefix).append("XXXXXX");
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    return Temporary(name);
}

std::optional<Temporary> Temporary::unnamedFile(std::string_view prefix, const Path& parent)
{
    FileDescriptor file(::open(parent.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file)
        return Temporary::file(prefix, {}, parent);
    Temporary unnamed(fmt::format("/proc/self/fd/{}", file.get()));
    if (::access(unnamed.m_path.c_str(), W_OK) != 0)
        return Temporary::file(prefix, {}, parent);
    unnamed.m_unnamed = std::move(file);
    return unnamed;
}

bool Temporary::linkAs(const Path& name) const
{
    return m_unnamed && ::linkat(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

Temporary::~Temporary()
{
    std::error_code error;
    if (!m_path.empty() && !m_unnamed)
        std::filesystem::remove_all(m_path, error);
}

void removeLeftovers(const Path& folder, std::string_view prefix)
{
    // Read by the system's own listing: every write looks through its folder, which may hold many thousand files.
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* const listing = directory ? ::fdopendir(::dup(directory.get())) : nullptr;
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        const auto mark = markIn(name, prefix);
        struct stat status;
        if (!mark || !isOwnerGone(*mark) || ::fstatat(directory.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || status.st_uid != ::geteuid())
            continue;
        std::error_code error;
        if (S_ISREG(status.st_mode))
            ::unlinkat(directory.get(), entry->d_name, 0);
        else if (S_ISDIR(status.st_mode))
            std::filesystem::remove_all(folder / name, error);
    }
    ::closedir(listing);
}

namespace {

/// Once in each folder for each process: a folder may hold many thousand files, and reading them all at every write
/// would make writes slow.
void removeDeadWritersDrafts(const Path& folder)
{
    static std::mutex guard;
    static auto& looked = *new std::set<Path>;
    bool isNew = false;
    {
        const std::lock_guard lock(guard);
        isNew = looked.insert(folder).second;
    }
    if (isNew)
        removeLeftovers(folder, draftPrefix);
}

} // namespace

std::optional<PendingFile> PendingFile::create(const Path& target)
{
    PendingFile pending;
    struct stat status;
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (target.empty() || (exists && (S_ISDIR(status.st_mode) || ::access(target.c_str(), W_OK) != 0)))
        return std::nullopt;
    if (exists && (!S_ISREG(status.st_mode) || status.st_nlink == 0)) {
        pending.m_target = target;
        return pending;
    }
    std::error_code error;
    pending.m_target = followLinks(std::filesystem::absolute(target, error));
    removeDeadWritersDrafts(pending.m_target.parent_path());
    pending.m_draft = Temporary::unnamedFile(draftPrefix, pending.m_target.parent_path());
    if (!pending.m_draft)
        return std::nullopt;
    if (exists)
        pending.m_writeBack = startWriteBack(pending.m_draft->path());
    return pending;
}

bool PendingFile::commit()
{
    if (!m_draft)
        return true;
    struct stat status;
    const bool exists = ::stat(m_target.c_str(), &status) == 0;
    if (!(m_writeBack ? std::exchange(m_writeBack, nullptr)->finish() : !exists || flushToDisk(path())))
        return false;
    ::chmod(path().c_str(), exists ? status.st_mode & permissionBits : permissionsOfNewFiles());
    if (!m_draft->isUnnamed()) {
        if (::rename(path().c_str(), m_target.c_str()) != 0)
            return false;
        m_draft->release();
    } else if (exists || !m_draft->linkAs(m_target)) {
        // A name is given only where none is, so a file that replaces another is named beside it first.
        const std::optional<Path> named = linkedBeside(*m_draft, m_target);
        if (!named)
            return false;
        if (::rename(named->c_str(), m_target.c_str()) != 0) {
            ::unlink(named->c_str());
            return false;
        }
    }
    m_draft.reset();
    return true;
}

FileLock::FileLock(const Path& path)
    : m_file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR))
{
    if (m_file && TEMP_FAILURE_RETRY(::flock(m_file.get(), LOCK_EX)) != 0)
        m_file.close();
}

} // namespace glancer
