#pragma once

// The host's side of the archive readers.

#include "display/source.h"

#include <ctime>
#include <string>

namespace glancer::display {

struct ArchiveMember {
    std::string listedName; ///< the reader's bytes
    std::string name;       ///< UTF-8
    int64_t size;
    std::optional<std::tm> modified; ///< in local time

    bool isFolder() const { return size == 0 && name.ends_with('/'); }
    /// The name with its control characters as blanks, as a list shows it.
    std::string shownName() const;
    /// The last part of the name, as a title or a proposal. It is never "." or "..".
    std::string fileName() const;
};

struct ArchiveListing {
    std::vector<ArchiveMember> members;
    std::string notice; ///< why the list may not be whole; empty when it is
};

struct ArchiveFormat;

/// Every failure is a FormatError whose text can be shown to a person.
class Archive {
public:
    explicit Archive(Source source);

    const std::vector<ArchiveMember>& members() const { return m_listing.members; }
    const std::string& notice() const { return m_listing.notice; }

    /// A file that only the user can read, and whose name owes nothing to the member's.
    Temporary extractPrivately(size_t index) const;
    /// Replaces the target only by a whole and sound member.
    void save(size_t index, const Path& target) const;

private:
    void extract(size_t index, const Path& output) const;

    Source m_source;
    const ArchiveFormat& m_format;
    ArchiveListing m_listing;
};

} // namespace glancer::display
