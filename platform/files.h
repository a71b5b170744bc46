#pragma once

#include "platform/paths.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace glancer {

class WriteBack;

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept { *this = std::move(other); }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~FileDescriptor() { close(); }

    explicit operator bool() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    bool writeAll(std::string_view bytes) const;
    /// False when the system reports, this late, that written bytes were lost.
    bool close();

private:
    int m_descriptor = -1;
};

/// Opens a regular file. Anything else fails at once, where a FIFO would block.
FileDescriptor openForReading(const Path& path);
std::optional<std::string> readFile(const Path& path);
/// Writes a whole file as a PendingFile does.
bool writeFile(const Path& path, std::string_view bytes);

bool isRegularFile(const Path& path);
bool isDirectory(const Path& path);
/// By device and inode, whatever the spelling. False when either is missing.
bool isSameFile(const Path& a, const Path& b);

/// A file or directory that only the user can read, and that goes away with its owner. Its name holds the prefix, the
/// mark of the process that made it, and letters of its own, so that removeLeftovers() can find it should that process
/// end before it.
class Temporary {
public:
    /// An empty file with a new name.
    static std::optional<Temporary> file(std::string_view prefix, std::string_view suffix = {},
                                         const Path& parent = temporaryDirectory());
    static std::optional<Temporary> directory(std::string_view prefix, const Path& parent = temporaryDirectory());
    /// An empty file that has no name in its directory, so that nothing is left of it however this process ends. Its
    /// path() opens it within this process and its children. Where the file system has no such files, as file().
    static std::optional<Temporary> unnamedFile(std::string_view prefix, const Path& parent = temporaryDirectory());

    Temporary(Temporary&& other) noexcept { *this = std::move(other); }
    Temporary& operator=(Temporary&& other) noexcept
    {
        m_path.swap(other.m_path);
        std::swap(m_unnamed, other.m_unnamed);
        return *this;
    }
    ~Temporary();

    const Path& path() const { return m_path; }
    bool isUnnamed() const { return bool(m_unnamed); }
    /// Gives the file the name for good; false when the name is taken. Only for an unnamed file.
    [[nodiscard]] bool linkAs(const Path& name) const;
    /// Leaves the removal to the caller.
    Path release() { return std::exchange(m_path, {}); }

private:
    explicit Temporary(Path path)
        : m_path(std::move(path))
    {
    }

    Path m_path;
    FileDescriptor m_unnamed; ///< holds an unnamed file, which goes with it
};

/// Removes the temporary files and folders with the prefix that processes of this user left in the folder when they
/// ended before they could remove them. Nothing of a process that may still run, or of another user, is touched.
void removeLeftovers(const Path& folder, std::string_view prefix);

/// Output that takes its target's place only when it is finished: write to path(), then commit(). Until then, and if
/// that never happens, the target is as it was, and a draft that its writer's end leaves behind goes with the first
/// write of the next writer in its folder. A draft that replaces a file is on the disk before it takes its place, so
/// that a crash never leaves an empty file where a good one was; a new file is not waited for. A target that is a
/// device, a pipe or an unnamed file is written in place.
class PendingFile {
public:
    static std::optional<PendingFile> create(const Path& target);

    const Path& path() const { return m_draft ? m_draft->path() : m_target; }
    [[nodiscard]] bool commit();

private:
    Path m_target;
    std::optional<Temporary> m_draft;
    std::shared_ptr<WriteBack> m_writeBack; ///< of a draft that replaces a file, while it is being written
};

/// Keeps other processes out of a piece of work for as long as it lives. A process that dies lets go.
class FileLock {
public:
    /// Waits its turn. The file is made if it is missing, and stays.
    explicit FileLock(const Path& path);

    explicit operator bool() const { return bool(m_file); }

private:
    FileDescriptor m_file;
};

} // namespace glancer
