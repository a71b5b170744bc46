/*
 * Reads and writes TIFF directories. An entry's four-byte field holds its values where they fit,
 * and their position where they do not; readDirectory settles which, so that the StoredEntry
 * readers can simply seek to valuesPosition. Chains are followed separately, without reading the
 * entries.
 */
#include "codec/tiff.h"

#include <set>

namespace glancer::tiff {

namespace {

int64_t bytesOf(const Entry& entry)
{
    const int each = entry.type == Type::Rational ? 8
                     : entry.type == Type::Long   ? 4
                     : entry.type == Type::Short  ? 2
                                                  : 1;
    // The product is taken in 64 bits, since a count of 0x20000000 fractions makes 2^32 bytes.
    // Types not named above count one byte a value.
    return int64_t(entry.count) * each;
}

bool holdsItsValues(const Entry& entry)
{
    return bytesOf(entry) <= 4;
}

bool holdsShort(const Entry& entry)
{
    return entry.type == Type::Short && holdsItsValues(entry);
}

} // namespace

std::optional<ByteOrder> byteOrderOf(std::string_view mark)
{
    if (mark == "II" || mark == "QB")
        return ByteOrder::Little;
    if (mark == "MM" || mark == "BQ")
        return ByteOrder::Big;
    return std::nullopt;
}

uint32_t StoredEntry::number(ByteReader& in) const
{
    require(type == Type::Short || type == Type::Long, "a field does not hold whole numbers");
    in.seek(valuesPosition);
    return type == Type::Short ? in.u16() : in.u32();
}

std::vector<uint32_t> StoredEntry::numbers(ByteReader& in) const
{
    require(type == Type::Short || type == Type::Long, "a field does not hold whole numbers");
    in.seek(valuesPosition);
    // The record is taken before the vector is made, so a count too large for the file fails
    // before it can ask for memory.
    ByteReader values = in.record(bytesOf(*this));
    std::vector<uint32_t> result(count);
    for (uint32_t& each : result)
        each = type == Type::Short ? values.u16() : values.u32();
    return result;
}

Rational StoredEntry::rational(ByteReader& in) const
{
    require(type == Type::Rational, "a field does not hold a fraction");
    in.seek(valuesPosition);
    // Braces evaluate from left to right, so the numerator is read first.
    return {in.u32(), in.u32()};
}

std::vector<StoredEntry> readDirectory(ByteReader& in, int64_t position)
{
    in.seek(position);
    std::vector<StoredEntry> entries;
    for (int left = in.u16(); left > 0; --left) {
        Entry entry{Tag(in.u16()), Type(in.u16()), in.u32()};
        const int64_t fieldPosition = in.position();
        ByteReader field = in.record(4);
        // Shorts stand at the front of the field: a big-endian 5 is 00 05 00 00, which would read
        // as 0x50000 in one piece. Taking a record of four bytes moves on to the next entry in
        // either case.
        entry.value = holdsShort(entry) ? field.u16() : field.u32();
        entries.push_back({entry, holdsItsValues(entry) ? fieldPosition : entry.value});
    }
    return entries;
}

std::vector<uint32_t> directoryChain(ByteReader& in, uint32_t first, size_t limit)
{
    std::vector<uint32_t> chain;
    std::set<uint32_t> seen;
    // Stops at a zero link, a position without room for the entry count, the limit, or a position
    // already seen, which would loop for ever.
    for (uint32_t next = first;
         next != 0 && next <= in.size() - 2 && chain.size() < limit && seen.insert(next).second;) {
        in.seek(next);
        const int64_t entries = in.u16() * entryBytes;
        // A directory cut short is left out. One that is whole but lacks its link is kept, and
        // ends the chain.
        if (entries > in.remaining())
            break;
        chain.push_back(next);
        in.skip(entries);
        next = in.remaining() >= 4 ? in.u32() : 0;
    }
    return chain;
}

void writeDirectory(ByteWriter& out, std::span<const Entry> entries)
{
    out.u16(std::ssize(entries));
    for (const Entry& entry : entries) {
        out.u16(uint16_t(entry.tag)).u16(uint16_t(entry.type)).u32(entry.count);
        // Writes a short where readDirectory looks for it, with zeros to fill the four bytes.
        if (holdsShort(entry))
            out.u16(entry.value).u16(0);
        else
            out.u32(entry.value);
    }
    out.u32(0);
}

} // namespace glancer::tiff
