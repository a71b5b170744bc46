// All OLE compound files begin alike. The names in the directory, or else the class of the embedded "CompObj" stream,
// tell the application.

#include "detect/examiners.h"

#include <utility>

namespace glancer::detect {

namespace {

constexpr int entryBytes = 128;

enum HeaderField {
    MinorVersionAt = 24,
    MajorVersionAt = 26,
    SectorShiftAt = 30,
    MiniSectorShiftAt = 32,
    DirectoryAt = 48,
    MiniStreamCutoffAt = 56,
    TableSectorsAt = 76,
};
enum EntryField { FirstSectorAt = 116, StreamSizeAt = 120 };

/// Just enough of the format to reach the directory and the first bytes of a stream, however damaged the rest is.
class CompoundReader {
public:
    explicit CompoundReader(Specimen& file)
        : m_file(file)
        , m_order(file.head().matches("@28 FE FF") ? ByteOrder::Little : ByteOrder::Big)
        , m_header(file.head(m_order))
        , m_sectorBytes(sizeFromShift(m_header.u16(SectorShiftAt)))
        , m_miniSectorBytes(sizeFromShift(m_header.u16(MiniSectorShiftAt)))
    {
    }

    const PaddedView& header() const { return m_header; }

    /// Shows the entries of the directory's first sectors to `examine`, until it has a verdict.
    template <typename Examine>
    Verdict searchDirectory(int sectorCount, Examine examine)
    {
        if (m_sectorBytes < entryBytes)
            return None;
        for (uint32_t sector = m_header.u32(DirectoryAt); sectorCount-- > 0 && sector < firstMark;
             sector = next(sector)) {
            const Bytes entries = m_file.read(positionOf(sector), m_sectorBytes);
            for (ByteView rest = entries; rest.size() >= entryBytes; rest = rest.subspan(entryBytes)) {
                const PaddedView entry(rest.first(entryBytes), m_order);
                if (nameBegins(entry, "Root Entry"))
                    m_miniStream = firstSectorOf(entry);
                if (const Verdict verdict = examine(entry))
                    return verdict;
            }
        }
        return None;
    }

    /// The stream's first sector or mini sector; nothing when less than a mini sector is there.
    Bytes startOfStream(const PaddedView& entry)
    {
        const bool isSmall = entry.u32(StreamSizeAt) < m_header.u32(MiniStreamCutoffAt);
        const Bytes start = isSmall ? readMiniSector(firstSectorOf(entry))
                                    : m_file.read(positionOf(firstSectorOf(entry)), m_sectorBytes);
        return std::ssize(start) >= m_miniSectorBytes ? start : Bytes();
    }

    /// Names are UTF-16.
    static bool nameBegins(const PaddedView& entry, std::string_view prefix)
    {
        int at = 0;
        return std::ranges::all_of(prefix, [&](uint8_t c) { return entry[std::exchange(at, at + 2)] == c; });
    }

private:
    /// Numbers from here on are marks in the allocation table, not sectors.
    static constexpr uint32_t firstMark = 0xFFFFFFFC;
    static constexpr uint32_t listedTableSectors = 109;
    static constexpr int headerBytes = 512;
    static constexpr int largestShift = 12;

    static int sizeFromShift(int shift) { return shift <= largestShift ? 1 << shift : 0; }
    static uint32_t firstSectorOf(const PaddedView& entry) { return entry.u32(FirstSectorAt); }
    uint32_t linksPerSector() const { return m_sectorBytes / 4; }

    int64_t positionOf(uint32_t sector) const
    {
        return std::max(headerBytes, m_sectorBytes) + int64_t(sector) * m_sectorBytes;
    }

    /// Only the part of the allocation table that the header lists is followed.
    uint32_t next(uint32_t sector)
    {
        const uint32_t part = sector / linksPerSector();
        if (part >= listedTableSectors)
            return firstMark;
        if (std::exchange(m_tablePart, part) != part)
            m_table = m_file.read(positionOf(m_header.u32(TableSectorsAt + 4 * int(part))), m_sectorBytes);
        if (std::ssize(m_table) < m_sectorBytes)
            return firstMark;
        return PaddedView(m_table, m_order).u32(int(sector % linksPerSector()) * 4);
    }

    Bytes readMiniSector(uint32_t number)
    {
        const int64_t offset = int64_t(number) * m_miniSectorBytes;
        int64_t steps = offset / m_sectorBytes;
        // A longer chain runs in a circle.
        if (m_miniSectorBytes > m_sectorBytes || steps > listedTableSectors * linksPerSector())
            return {};
        uint32_t sector = m_miniStream;
        while (steps-- > 0)
            sector = next(sector);
        return m_file.read(positionOf(sector) + offset % m_sectorBytes, m_miniSectorBytes);
    }

    Specimen& m_file;
    ByteOrder m_order;
    PaddedView m_header;
    int m_sectorBytes;
    int m_miniSectorBytes;
    uint32_t m_miniStream = 3; ///< its usual place, until the root entry says otherwise
    uint32_t m_tablePart = listedTableSectors;
    Bytes m_table;
};

constexpr Verdict word6 = Verdict(Word6).version(6);
constexpr Verdict excel5 = Verdict(Excel5).version(5);

Verdict judgeByName(CompoundReader& reader, const PaddedView& entry)
{
    if (reader.nameBegins(entry, "PP40"))
        return Verdict(PowerPoint).version(4);
    if (reader.nameBegins(entry, "PowerPoint"))
        return Verdict(PowerPoint95).version(5);
    if (reader.nameBegins(entry, "Word")) {
        const Bytes start = reader.startOfStream(entry);
        return word6.lockedIf(PaddedView(start)[11] & 1);
    }
    return reader.nameBegins(entry, "Book") ? excel5 : None;
}

Verdict judgeByClass(const PaddedView& compObj)
{
    const bool isWord = compObj.matches("@12 00 09 02 00 00*4 C0 00*6 46");
    if (!isWord && !compObj.matches("@12 10 08 02 00 00*4 C0 00*6 46"))
        return None;
    const Verdict verdict = isWord ? word6 : excel5;
    // The class stayed the same in later releases, but its name, such as "Microsoft Word 7.0 Document", did not.
    const PaddedView name(asBytes(compObj.text(32, compObj.u32(28))));
    const int point = name.find("[.]", 0);
    if (point == name.size())
        return verdict;
    return verdict.version(isIn(name[point - 1], "[7-9]") ? name[point - 1] - '0' : verdict.majorVersion,
                           isIn(name[point + 1], "[1-9]") ? (name[point + 1] - '0') * 10 : 0);
}

} // namespace

Verdict examineCompoundFile(Specimen& file)
{
    constexpr int mostDirectorySectors = 4096;

    CompoundReader reader(file);
    const auto byName = [&](const PaddedView& entry) { return judgeByName(reader, entry); };
    const Verdict unknown =
        Verdict(CompoundFile).version(reader.header().u16(MajorVersionAt), reader.header().u16(MinorVersionAt));
    const auto byClass = [&](const PaddedView& entry) -> Verdict {
        if (!reader.nameBegins(entry, "\001CompObj"))
            return None;
        const Bytes start = reader.startOfStream(entry);
        return judgeByClass(PaddedView(start)).orElse(unknown);
    };
    if (const Verdict verdict = reader.searchDirectory(mostDirectorySectors, byName))
        return verdict;
    return reader.searchDirectory(1, byClass).orElse(unknown);
}

} // namespace glancer::detect
