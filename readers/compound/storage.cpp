/*
 * Turns the name of a stream into the list of file offsets where its pieces lie. The constructor
 * reads everything that lookups need: the header gives the sector sizes, these locate the
 * allocation table, and through that table the chains of the mini table and the directory are
 * followed, so this order is fixed. Later lookups work from memory and do not touch the file.
 * Large streams are mapped through the main table; small ones through the mini table, whose
 * sectors lie inside another chain of the main table.
 */
#include "readers/compound/storage.h"

#include "platform/text.h"

#include <algorithm>

namespace glancer::compound {

namespace {

constexpr int headerBytes = 512;
constexpr int byteOrderOffset = 0x1C;
constexpr int fatCountOffset = 0x2C;
constexpr int difatOffset = 0x44;
constexpr uint16_t littleEndianMark = 0xFFFE;
constexpr uint32_t fatSectorsInHeader = 109;
constexpr uint32_t endOfChain = 0xFFFFFFFE;

// An entry has 128 bytes, so a sector of 512 holds four.
constexpr int entryShift = 7;
constexpr int entryBytes = 1 << entryShift;
constexpr int nameBytes = 64;
constexpr int largestShift = 16;

/// A chain that is longer than its table runs in a circle.
std::vector<uint32_t> chainOf(uint32_t sector, const std::vector<uint32_t>& table)
{
    std::vector<uint32_t> chain;
    for (; sector != endOfChain; sector = table[sector]) {
        // Tested before the loop's step uses the sector as an index. Special marks other than the
        // end of a chain are huge numbers and fail here too.
        require(sector < table.size() && chain.size() < table.size(), "a chain of sectors is broken");
        chain.push_back(sector);
    }
    return chain;
}

/// Names are UTF-16, of which the low bytes are kept.
std::string readName(ByteReader in, int length)
{
    std::string name;
    // The length is in bytes, two to a character. One larger than the name field does no harm,
    // since the reader ends with the field.
    while (!in.atEnd() && in.position() < length)
        name += char(in.u16());
    return std::string(fieldText(name));
}

} // namespace

Storage::Storage(IoObject& file)
{
    ByteReader in(file);
    require(in.size() >= headerBytes, "not a compound file");
    in.seek(byteOrderOffset);
    in.setOrder(in.u16() == littleEndianMark ? ByteOrder::Little : ByteOrder::Big);
    m_sectorShift = in.u16();
    m_miniShift = in.u16();
    // A sector must hold at least one directory entry, a mini sector must fit into one sector, and
    // the upper limit keeps 1 << shift within an int.
    require(m_sectorShift >= entryShift && m_sectorShift <= largestShift && m_miniShift <= m_sectorShift,
            "the size of a sector is absurd");

    in.seek(fatCountOffset);
    const uint32_t fatCount = in.u32();
    const uint32_t directoryStart = in.u32();
    in.skip(4); // transaction number
    m_miniCutOff = in.u32();
    const uint32_t miniFatStart = in.u32();
    const uint32_t miniFatCount = in.u32();

    m_fat = readTable(in, readFatSectors(in, fatCount));
    if (miniFatCount != 0) {
        Sectors sectors = chainOf(miniFatStart, m_fat);
        // The chain may be longer than the header's count, and the excess is dropped; a shorter
        // chain is taken as it is.
        sectors.resize(std::min<size_t>(sectors.size(), miniFatCount));
        m_miniFat = readTable(in, sectors);
    }
    readDirectory(in, directoryStart);
}

int64_t Storage::offsetOf(uint32_t sector) const
{
    // Sector 0 begins after the header: with a shift of 9, sector 3 lies at 1536 + 512 = 2048.
    return (int64_t(sector) << m_sectorShift) + headerBytes;
}

/// The header lists the first of them; the rest are in DIFAT sectors, each of which ends by naming the next.
Storage::Sectors Storage::readFatSectors(ByteReader& in, uint32_t count) const
{
    // Keeps a damaged count from asking for more sectors than the file has room for.
    require(count <= in.size() >> m_sectorShift, "the allocation table is larger than the file");
    in.seek(difatOffset);
    // These two numbers stand directly before the header's list, so readList can go on from here
    // without a seek.
    uint32_t difatSector = in.u32();
    const uint32_t difatCount = in.u32();
    require(count <= fatSectorsInHeader || difatCount != 0, "the allocation table is incomplete");

    Sectors sectors;
    const auto readList = [&](uint32_t room) {
        for (; room > 0 && sectors.size() < count; --room)
            sectors.push_back(in.u32());
    };
    readList(fatSectorsInHeader);
    while (sectors.size() < count) {
        in.seek(offsetOf(difatSector));
        // A sector of 512 bytes holds 127 numbers and then the link. If the count is reached
        // earlier, the word read next is no link, but the loop ends as well.
        readList(sectorSize() / 4 - 1);
        difatSector = in.u32();
    }
    return sectors;
}

Storage::Sectors Storage::readTable(ByteReader& in, const Sectors& sectors) const
{
    Sectors table;
    for (const uint32_t sector : sectors) {
        in.seek(offsetOf(sector));
        // The index in the table is the sector's number, so the sectors must be joined in order:
        // with 128 links in each, entry 130 is the third of the second one.
        for (ByteReader links = in.record(sectorSize()); !links.atEnd();)
            table.push_back(links.u32());
    }
    return table;
}

void Storage::readDirectory(ByteReader& in, uint32_t firstSector)
{
    for (const uint32_t sector : chainOf(firstSector, m_fat)) {
        in.seek(offsetOf(sector));
        for (int i = 0; i < sectorSize() / entryBytes; ++i) {
            ByteReader fields = in.record(entryBytes);
            ByteReader name = fields.record(nameBytes);
            const int nameLength = fields.u16();
            // The first entry without a name ends the directory. Nothing is left out before it, so
            // the index in m_entries stays the entry's number, which `child` relies on.
            if (nameLength == 0)
                return;
            Entry entry{.name = readName(std::move(name), nameLength), .type = EntryType(fields.u8())};
            fields.skip(9); // colour, siblings
            entry.child = fields.u32();
            fields.skip(36); // class, state, times
            entry.start = fields.u32();
            entry.size = fields.u32();
            if (entry.type == EntryType::Root)
                m_miniStreamStart = entry.start;
            m_entries.push_back(std::move(entry));
        }
    }
}

const Storage::Entry& Storage::findEntry(std::string_view name, size_t from) const
{
    // The name need only be the beginning of the entry's name, and the first match in directory
    // order is taken.
    const auto found = std::find_if(m_entries.begin() + from, m_entries.end(),
                                    [&](const Entry& entry) { return startsWithIgnoringCase(entry.name, name); });
    require(found != m_entries.end(), "the compound file has no such entry");
    return *found;
}

StreamMap Storage::findStream(std::string_view name) const
{
    return mapOf(findEntry(name));
}

StreamMap Storage::findPresentation(std::string_view storage, std::string_view name) const
{
    size_t first = findEntry(storage).child;
    // Also catches the mark for "no child", which is larger than any index.
    require(first < m_entries.size(), "the object is empty");
    // Word writes the picture header just before the metafile.
    if (first > 0 && m_entries[first].name == metafileStream && name == pictureStream)
        --first;
    // Starting at the object's own child passes over streams of the same name that belong to
    // earlier objects.
    return mapOf(findEntry(name, first));
}

StreamMap Storage::mapOf(const Entry& entry) const
{
    require(entry.type == EntryType::Stream, "the entry is not a stream");
    StreamMap map{.size = narrow<int32_t>(entry.size), .pieceSize = sectorSize()};
    // From the cut-off on, a stream has sectors of its own; below it, it is kept in mini sectors.
    if (entry.size >= m_miniCutOff) {
        for (const uint32_t sector : chainOf(entry.start, m_fat))
            map.pieces.push_back(offsetOf(sector));
        return map;
    }

    require(!m_miniFat.empty() && m_miniStreamStart, "the compound file has no mini stream");
    const Sectors miniStream = chainOf(*m_miniStreamStart, m_fat);
    map.pieceSize = 1 << m_miniShift;
    for (const uint32_t miniSector : chainOf(entry.start, m_miniFat)) {
        // With shifts of 6 and 9, mini sector 10 begins at byte 640 of the mini stream, which is
        // byte 128 of that stream's second sector.
        const uint64_t offset = uint64_t(miniSector) << m_miniShift;
        require(offset >> m_sectorShift < miniStream.size(), "the mini stream is too short");
        map.pieces.push_back(offsetOf(miniStream[offset >> m_sectorShift]) + int64_t(offset % sectorSize()));
    }
    return map;
}

} // namespace glancer::compound
