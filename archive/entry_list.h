#pragma once

#include "include/archive_readers.h"
#include "include/host_pool.h"

#include <string_view>

namespace glancer {

/// Builds an ArchiveEntryList in the host's pool.
class EntryListBuilder {
public:
    explicit EntryListBuilder(ArchiveKind kind)
        : m_kind(kind)
    {
    }
    ~EntryListBuilder();

    /// Gives the entry its name, of which a long one keeps the end. A list at its limit drops the entry. Throws when
    /// memory runs out, and leaves the list as it was.
    void add(std::string_view name, ArchiveEntry entry);
    /// Hands the list to the host. Null when nothing was added.
    ArchiveEntryList* release();

private:
    void grow();

    ScopedHostPool m_pool;
    ArchiveKind m_kind;
    ArchiveEntryList* m_list = nullptr;
};

} // namespace glancer
