/*
 * Collects entries in one block of pool memory, a list header with the entries behind it. add
 * enlarges the block when it is full; release hands it over and leaves null behind, so the
 * destructor frees only a list that was not released.
 */
#include "archive/entry_list.h"

#include <algorithm>
#include <string>
#include <utility>

namespace glancer {

namespace {

constexpr int smallStep = 30;
constexpr int largeStep = 100;
constexpr uint16_t zeroFilled = 1;

std::string shortened(std::string_view name)
{
    constexpr std::string_view ellipsis = "...";
    constexpr size_t room = sizeof ArchiveEntry::name;
    if (name.size() <= room)
        return std::string(name);
    return std::string(ellipsis).append(name.substr(name.size() - (room - ellipsis.size())));
}

} // namespace

EntryListBuilder::~EntryListBuilder()
{
    if (m_list)
        m_pool.free(&m_pool, m_list);
}

void EntryListBuilder::add(std::string_view name, ArchiveEntry entry)
{
    if (m_list && m_list->count >= ArchiveEntryList::mostEntries)
        return;
    const std::string stored = shortened(name);
    std::ranges::copy(stored, entry.name);
    if (!m_list || m_list->count == m_list->capacity)
        grow();
    m_list->longestName = std::max(m_list->longestName, int16_t(stored.size()));
    m_list->entries()[m_list->count++] = entry;
    m_list->entries()[m_list->count].size = 0; // closes a name that fills its field
}

ArchiveEntryList* EntryListBuilder::release()
{
    return std::exchange(m_list, nullptr);
}

void EntryListBuilder::grow()
{
    const int before = m_list ? m_list->capacity : 0;
    // Capacities run 30, 60, 90, 120, 220, 320: the step is chosen by the capacity before it
    // grows.
    const int capacity = before + (before < largeStep ? smallStep : largeStep);
    // The extra entry is the slot behind the last one, which add writes to even when the list is
    // full.
    const uint32_t bytes = sizeof(ArchiveEntryList) + (capacity + 1) * sizeof(ArchiveEntry);
    void* block =
        m_list ? m_pool.reallocate(&m_pool, m_list, bytes) : m_pool.allocateWithFlags(&m_pool, bytes, zeroFilled);
    // Thrown before m_list changes, so the old block still belongs to the builder.
    if (!block)
        throw std::bad_alloc();
    m_list = static_cast<ArchiveEntryList*>(block);
    m_list->capacity = int16_t(capacity);
    m_list->kind = m_kind;
}

} // namespace glancer
