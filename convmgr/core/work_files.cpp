/*
 * Keeps a translation's intermediate files in a temporary directory made on first use, and hands
 * out numbered names in it. Files that a translator names in an adopted list are removed by the
 * destructor, unless they collide with a caller's file.
 */
#include "convmgr/core/work_files.h"

#include "convmgr/core/log.h"
#include "include/qbcm.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::convmgr {

WorkFiles::WorkFiles(std::vector<Path> callersFiles)
    : m_callersFiles(std::move(callersFiles))
{
}

WorkFiles::~WorkFiles()
{
    // The list is read while m_directory still exists, since members are destroyed only after this
    // body.
    removeListedFiles();
}

const Path& WorkFiles::directory()
{
    if (!m_directory)
        m_directory = Temporary::directory(qbcm::workPrefix);
    if (!m_directory)
        throw Termination{Note::CannotWrite, {temporaryDirectory().string()}};
    return m_directory->path();
}

Path WorkFiles::newName()
{
    return directory() / (qbcm::workPrefix + std::to_string(++m_names));
}

Path WorkFiles::draftOf(const Path& target)
{
    const Path folder = newName();
    // A folder for each draft keeps the target's file name from clashing with other work files.
    std::filesystem::create_directory(folder);
    return folder / target.filename();
}

bool WorkFiles::adoptTemporaryList(const Path& list)
{
    const std::string text = readFile(list).value_or("");
    const auto names = lines(text);
    if (names.empty() || names.front() != list.native())
        return false;
    m_temporaryList = list;
    return true;
}

void WorkFiles::removeListedFiles() const
{
    const std::string text = readFile(m_temporaryList).value_or("");
    for (const std::string_view file : lines(text)) {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        if (isRegularFile(file) && std::ranges::none_of(m_callersFiles, [&](auto& own) { return collide(own, file); }))
            std::filesystem::remove(file, error);
    }
}

bool collide(const Path& a, const Path& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    // If /d is a plain directory without an x or a, /d/x/../a and /d/a both resolve to /d/a and so
    // collide.
    const Path resolved = std::filesystem::weakly_canonical(a, error);
    return isSameFile(a, b) || (!error && resolved == std::filesystem::weakly_canonical(b, error));
}

} // namespace glancer::convmgr
