#include "readers/lotus/row_formats.h"

#include "include/sheet_reader.h"

namespace glancer::lotus {

namespace {

constexpr int entriesOffset = 4;
constexpr int entryBytes = 4;
constexpr uint32_t repeatFlag = 0x80000000;
constexpr int longestDetour = 16;

/// An entry may be followed by the number of further columns that share it.
std::vector<CellFormat> readColumns(ByteReader in)
{
    std::vector<CellFormat> columns;
    while (in.remaining() >= entryBytes && columns.size() < sheet_reader::columnCount) {
        const uint32_t entry = in.u32();
        const int count = entry & repeatFlag && !in.atEnd() ? 1 + in.u8() : 1;
        columns.insert(columns.end(), count, {uint16_t(entry)});
    }
    return columns;
}

} // namespace

void RowFormats::add(const BiffRecord& record)
{
    Entry entry;
    if (Kind(record.u8(1)) == Kind::Row) {
        entry.columns = readColumns(record.from(entriesOffset));
    } else {
        // Each row of a block may refer to the one above it: go straight to the first.
        const Key other{record.u8(entriesOffset), record.u16(entriesOffset + 2)};
        const auto known = m_rows.find(other);
        entry.sameAs = known != m_rows.end() ? known->second.sameAs.value_or(other) : other;
    }
    m_rows.try_emplace({record.u8(0), record.u16(2)}, std::move(entry));
}

std::optional<CellFormat> RowFormats::find(int sheet, int row, int column) const
{
    auto found = m_rows.find({sheet, row});
    for (int step = 0; step < longestDetour && found != m_rows.end() && found->second.sameAs; ++step)
        found = m_rows.find(*found->second.sameAs);
    if (found == m_rows.end() || column >= std::ssize(found->second.columns))
        return std::nullopt;
    return found->second.columns[column];
}

} // namespace glancer::lotus
