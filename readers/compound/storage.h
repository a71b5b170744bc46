#pragma once

#include "codec/byte_reader.h"

#include <optional>

namespace glancer::compound {

/// Where a stream lies in the file: in pieces of one size, which are its sectors or mini sectors.
struct StreamMap {
    int32_t size = 0;
    int32_t pieceSize = 1;
    std::vector<int64_t> pieces;
};

/// The allocation tables and the directory of a compound file. What is damaged or missing throws.
class Storage {
public:
    explicit Storage(IoObject& file);

    StreamMap findStream(std::string_view name) const;
    /// One of the presentation streams of the object that is kept in the named storage.
    StreamMap findPresentation(std::string_view storage, std::string_view name) const;

    static constexpr const char* pictureStream = "\003PIC";
    static constexpr const char* metafileStream = "\003META";

private:
    using Sectors = std::vector<uint32_t>;

    enum class EntryType : uint8_t { Storage = 1, Stream = 2, Root = 5 };

    struct Entry {
        std::string name;
        EntryType type;
        uint32_t child, start, size;
    };

    int sectorSize() const { return 1 << m_sectorShift; }
    int64_t offsetOf(uint32_t sector) const;
    Sectors readFatSectors(ByteReader& in, uint32_t count) const;
    Sectors readTable(ByteReader& in, const Sectors& sectors) const;
    void readDirectory(ByteReader& in, uint32_t firstSector);
    const Entry& findEntry(std::string_view name, size_t from = 0) const;
    StreamMap mapOf(const Entry& entry) const;

    int m_sectorShift;
    int m_miniShift;
    uint32_t m_miniCutOff;
    Sectors m_fat;
    Sectors m_miniFat;
    std::optional<uint32_t> m_miniStreamStart;
    std::vector<Entry> m_entries;
};

} // namespace glancer::compound
