#pragma once

#include "platform/files.h"

namespace glancer::convmgr {

/// The files that a translation makes on its way. They lie in a private directory, and go away with this object.
class WorkFiles {
public:
    /// `callersFiles` are never removed, whatever a translator says.
    explicit WorkFiles(std::vector<Path> callersFiles);
    WorkFiles(const WorkFiles&) = delete;
    ~WorkFiles();

    /// Throws a Termination when it cannot be made.
    const Path& directory();
    /// A name that no file has yet.
    Path newName();
    /// Where a target is written until it is finished. It has the target's name, which some formats record.
    Path draftOf(const Path& target);
    /// A translator may turn a list that it was given into one of its own temporary files: the first line is then the
    /// list's own path. If so, they are removed with the rest.
    bool adoptTemporaryList(const Path& list);

private:
    void removeListedFiles() const;

    std::vector<Path> m_callersFiles;
    std::optional<Temporary> m_directory;
    Path m_temporaryList;
    int m_names = 0;
};

/// Also true for two spellings of a file that is not there yet. An empty path collides with nothing.
bool collide(const Path& a, const Path& b);

} // namespace glancer::convmgr
