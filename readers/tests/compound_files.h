/*
 * Assembles a compound file in memory for tests. Contents below the cut-off go to small sectors
 * and the rest to main ones; the small sectors, the directory and the small table are then stored
 * in main sectors themselves. The main table is made last, since it must list the links of
 * everything before it, and is written behind those sectors. A builder keeps its sectors after
 * build, so it serves for one file.
 */
#pragma once

#include "codec/byte_writer.h"

#include <string>

namespace glancer::test {

struct CompoundEntry {
    std::string name;
    Bytes contents = {};
    uint32_t child = UINT32_MAX; ///< makes it a storage; the entries count from 1
};

/// Builds a compound file whose chains all run backwards, so that no reader gets by without following them.
class CompoundBuilder {
public:
    static constexpr int sectorBytes = 512;
    static constexpr int miniCutOff = 4096;

    explicit CompoundBuilder(ByteOrder order = ByteOrder::Little)
        : m_order(order)
    {
    }

    Bytes build(const std::vector<CompoundEntry>& entries)
    {
        ByteWriter rest(m_order);
        for (const CompoundEntry& entry : entries) {
            const uint32_t start = (entry.contents.size() < miniCutOff ? m_mini : m_main).add(entry.contents);
            writeEntry(rest, entry, entry.child == UINT32_MAX ? Stream : Storage, start);
        }
        ByteWriter directory(m_order);
        // The root entry's contents are all the small sectors joined together, so it can be
        // written only after every entry's contents are placed.
        writeEntry(directory, {"Root Entry", m_mini.bytes, 1}, Root, m_main.add(m_mini.bytes));
        const uint32_t directoryStart = m_main.add(directory.bytes(rest.view()).view());
        const Bytes miniFat = table(m_mini.links);
        const uint32_t miniFatStart = m_main.add(miniFat);

        const Bytes fat = table(m_main.links);
        std::vector<uint32_t> fatSectors(fat.size() / sectorBytes);
        // The table's own sectors are numbered on from the last main sector. After the loop, next
        // is the number of the sector for the table's overflow list.
        auto next = uint32_t(m_main.links.size());
        for (uint32_t& sector : fatSectors)
            sector = next++;
        const bool needsDifat = fatSectors.size() > inHeader;

        ByteWriter out(m_order);
        out.text("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").fill(16).u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).fill(10);
        out.u32(std::ssize(fatSectors)).u32(directoryStart).u32(0).u32(miniCutOff);
        out.u32(miniFatStart)
            .u32(std::ssize(miniFat) / sectorBytes)
            .u32(needsDifat ? next : endOfChain)
            .u32(needsDifat);
        // Pads the header's list to its 109 places with unused marks, which also keeps the subspan
        // below in range when the table is short.
        fatSectors.resize(std::max(fatSectors.size(), inHeader), UINT32_MAX);
        for (const uint32_t sector : std::span(fatSectors).first(inHeader))
            out.u32(sector);
        return out.bytes(m_main.bytes).bytes(fat).bytes(table(std::span(fatSectors).subspan(inHeader))).data();
    }

private:
    enum EntryType { Storage = 1, Stream = 2, Root = 5 };
    static constexpr uint32_t endOfChain = 0xFFFFFFFE;
    static constexpr size_t inHeader = 109;

    struct Sectors {
        int64_t size;
        Bytes bytes;
        std::vector<uint32_t> links;

        // Stores the last piece first and returns the number of the sector holding the first
        // piece. In an empty store of 512-byte sectors, 1500 bytes go to sectors 0, 1 and 2 from
        // offsets 1024, 512 and 0; sector 2 links to 1, 1 to 0, and 0 ends the chain. Empty
        // contents return the end mark and add no sector.
        uint32_t add(ByteView contents)
        {
            uint32_t following = endOfChain;
            for (int64_t at = roundUp(std::ssize(contents), size) - size; at >= 0; at -= size) {
                const ByteView piece = contents.subspan(at, std::min(size, std::ssize(contents) - at));
                bytes.insert(bytes.end(), piece.begin(), piece.end());
                bytes.resize(roundUp(std::ssize(bytes), size));
                links.push_back(following);
                following = uint32_t(links.size() - 1);
            }
            return following;
        }
    };

    Bytes table(std::span<const uint32_t> numbers) const
    {
        ByteWriter out(m_order);
        for (const uint32_t number : numbers)
            out.u32(number);
        // Filling with 0xFF makes the unused places read as UINT32_MAX.
        return out.fill(roundUp(out.position(), sectorBytes) - out.position(), 0xFF).data();
    }

    // Writes the 128 bytes of one directory entry. The name may have at most 31 characters, so
    // that a zero still ends it within 64 bytes; its length counts that zero, so "Book" gives 10.
    static void writeEntry(ByteWriter& out, const CompoundEntry& entry, EntryType type, uint32_t start)
    {
        for (const char c : entry.name)
            out.u16(c);
        out.fill(64 - 2 * entry.name.size()).u16(2 * std::ssize(entry.name) + 2).u8(type).u8(1).fill(8, 0xFF);
        out.u32(entry.child).fill(36).u32(start).u32(std::ssize(entry.contents)).u32(0);
    }

    ByteOrder m_order;
    Sectors m_main{sectorBytes};
    Sectors m_mini{64};
};

inline Bytes compoundFile(const std::vector<CompoundEntry>& entries, ByteOrder order = ByteOrder::Little)
{
    return CompoundBuilder(order).build(entries);
}

} // namespace glancer::test
