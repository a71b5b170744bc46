#include "archive/zip/directory.h"

#include <optional>

namespace glancer::zip {

namespace {

using enum ZipResult;

constexpr std::string_view entrySignature = "PK\1\2";
constexpr std::string_view endSignature = "PK\5\6";
constexpr std::string_view zip64EndSignature = "PK\6\6";
constexpr std::string_view zip64LocatorSignature = "PK\6\7";
constexpr int64_t endRecordBytes = 22;
constexpr int64_t zip64LocatorBytes = 20;
constexpr int64_t zip64EndBytes = 56; ///< without the data that later versions may add
constexpr int64_t longestComment = UINT16_MAX;
constexpr uint16_t zip64FieldId = 1;
constexpr int64_t entriesInZip64Record = UINT16_MAX;

struct EndRecord {
    int64_t position;
    int64_t directoryEnd; ///< where the directory ends: at this record, or at the ZIP64 records in front of it
    uint32_t disk;
    uint32_t directoryDisk;
    int64_t entries;
    int64_t directorySize;
    int64_t directoryOffset;
    uint16_t commentLength;
};

struct Placement {
    int64_t directoryOffset;
    int64_t correction; ///< added to every offset: the bytes that were put before the archive
};

/// A count or an offset of 64 bits, kept small enough that sums of two cannot overflow.
int64_t wideNumber(ByteReader& in)
{
    return int64_t(std::min<uint64_t>(in.number<uint64_t>(ByteOrder::Little), INT64_MAX / 4));
}

/// A ZIP64 archive puts its own end record, and a locator of it, between the directory and the classic end record.
/// Where the classic record has a field of all ones, the ZIP64 one holds the value.
void readZip64End(ByteReader& in, EndRecord& end)
{
    constexpr int64_t disksAt = 16;   // behind the record's size and versions
    constexpr int64_t entriesAt = 32; // behind the disks and the entries on this disk
    constexpr uint16_t diskInZip64Record = UINT16_MAX;
    const int64_t locator = end.position - zip64LocatorBytes;
    if (!enterRecord(in, locator, zip64LocatorSignature))
        return;
    in.skip(4); // the disk that holds the ZIP64 end record
    const int64_t stated = wideNumber(in);
    // Bytes put before the archive move the record from where the locator says; then it is found in front of the
    // locator, as long as it holds no more than its fixed fields.
    if (stated < locator && enterRecord(in, stated, zip64EndSignature))
        end.directoryEnd = stated;
    else if (enterRecord(in, locator - zip64EndBytes, zip64EndSignature))
        end.directoryEnd = locator - zip64EndBytes;
    else
        return;
    in.seek(end.directoryEnd + disksAt);
    const uint32_t disk = in.u32(), directoryDisk = in.u32();
    if (end.disk == diskInZip64Record)
        end.disk = disk;
    if (end.directoryDisk == diskInZip64Record)
        end.directoryDisk = directoryDisk;
    in.seek(end.directoryEnd + entriesAt);
    const int64_t entries = wideNumber(in), size = wideNumber(in), offset = wideNumber(in);
    if (end.entries == entriesInZip64Record)
        end.entries = entries;
    if (end.directorySize == inZip64Field)
        end.directorySize = size;
    if (end.directoryOffset == inZip64Field)
        end.directoryOffset = offset;
}

std::optional<EndRecord> findEndRecord(ByteReader& in)
{
    if (in.size() < endRecordBytes)
        return std::nullopt;
    const int64_t tailStart = std::max<int64_t>(in.size() - endRecordBytes - longestComment, 0);
    in.seek(tailStart);
    const std::string_view tail = asText(in.take(in.remaining()));
    const size_t found = tail.rfind(endSignature, tail.size() - endRecordBytes);
    if (found == tail.npos)
        return std::nullopt;

    EndRecord end{.position = tailStart + int64_t(found), .directoryEnd = tailStart + int64_t(found)};
    in.seek(end.position + std::ssize(endSignature));
    end.disk = in.u16();
    end.directoryDisk = in.u16();
    in.skip(2); // the entries on this disk
    end.entries = in.u16();
    end.directorySize = in.u32();
    end.directoryOffset = in.u32();
    end.commentLength = in.u16();
    const int64_t commentStart = in.position();
    readZip64End(in, end);
    in.seek(commentStart);
    return end;
}

std::optional<Placement> placeDirectory(ByteReader& in, const EndRecord& end, WorstResult& worst)
{
    const int64_t statedEnd = end.directoryOffset + end.directorySize;
    Placement place{end.directoryOffset, end.directoryEnd - statedEnd};
    if (place.correction > 0 && end.directoryOffset == 0 && end.directorySize != 0) {
        place = {place.correction, 0};
        worst.note(Damaged, "the central directory's offset is 0");
    } else if (place.correction < 0) {
        worst.note(Damaged, "bytes are missing before the central directory");
    } else if (place.correction > 0) {
        worst.note(Warning);
    }

    if (statedEnd == 0) {
        worst.note(Warning);
        return std::nullopt;
    }
    const int64_t position = place.directoryOffset + place.correction;
    if (enterRecord(in, position, entrySignature))
        return place;
    if (position >= 0 && enterRecord(in, place.directoryOffset, entrySignature)) {
        worst.note(Damaged, "the central directory is found only where its offset alone says");
        return Placement{place.directoryOffset, 0};
    }
    worst.note(Misplaced, "the central directory is not where the archive says");
    return std::nullopt;
}

/// Of the sizes and the offset that are all ones, in this order, the field holds those of 64 bits.
void readZip64Field(ByteReader field, MemberHeader& header, uint32_t& offset)
{
    for (uint32_t* value : {&header.size, &header.packedSize, &offset}) {
        if (*value != inZip64Field || field.remaining() < 8)
            continue;
        const auto wide = field.number<uint64_t>(ByteOrder::Little);
        header.sizesFit &= wide < inZip64Field;
        *value = uint32_t(std::min<uint64_t>(wide, inZip64Field));
    }
}

void readExtraField(ByteReader extra, MemberHeader& header, uint32_t& offset)
{
    constexpr int64_t blockHeaderBytes = 4;
    while (extra.remaining() >= blockHeaderBytes) {
        const uint16_t id = extra.u16();
        const uint16_t size = extra.u16();
        if (size > extra.remaining())
            return;
        ByteReader block = extra.record(size);
        if (id == zip64FieldId)
            readZip64Field(std::move(block), header, offset);
    }
}

DirectoryEntry readEntry(ByteReader& in, int64_t correction)
{
    in.skip(2); // the maker's version
    DirectoryEntry entry{.header = MemberHeader::read(in)};
    const uint16_t commentLength = in.u16();
    in.skip(8); // disk, attributes
    uint32_t offset = in.u32();
    const std::string_view name = asText(in.take(entry.header.nameLength));
    entry.name = name.substr(0, std::min(name.find('\0'), ZipListRecord::mostNameBytes));
    readExtraField(in.record(entry.header.extraLength), entry.header, offset);
    entry.localHeaderPosition = offset + correction;
    entry.statedLocalHeaderPosition = offset;
    in.skip(commentLength);
    return entry;
}

} // namespace

MemberHeader MemberHeader::read(ByteReader& in)
{
    return {in.u8(),  in.u8(),  in.u16(), Method(in.u16()), in.u16(), in.u16(),
            in.u32(), in.u32(), in.u32(), in.u16(),         in.u16()};
}

bool enterRecord(ByteReader& in, int64_t position, std::string_view signature)
{
    if (position < 0 || position > in.size())
        return false;
    in.seek(position);
    return in.skipIf(signature);
}

void walkDirectory(ByteReader& in, WorstResult& worst, const std::function<void(const DirectoryEntry&)>& visit)
try {
    const std::optional<EndRecord> end = findEndRecord(in);
    if (!end)
        return worst.note(Damaged, "the archive has no end of central directory record");
    // Some programs number a lone disk as the second of two.
    if (end->disk != 0 && (end->disk != 1 || end->directoryDisk != 1))
        return worst.note(MultiDisk, "the archive is one disk of several");
    if (end->disk != 0 || end->commentLength > in.remaining())
        worst.note(Warning);
    const std::optional<Placement> place = placeDirectory(in, *end, worst);
    if (!place)
        return;

    in.seek(place->directoryOffset + place->correction);
    for (int64_t i = 0; i < end->entries; ++i) {
        const std::string signature = in.text(std::ssize(entrySignature));
        // A count that is too great loses nothing where the directory ends in its end record.
        if (signature == endSignature || signature == zip64EndSignature)
            return worst.note(Warning);
        if (signature != entrySignature)
            return worst.note(Misplaced, "the central directory holds fewer entries than the archive says");
        const DirectoryEntry entry = readEntry(in, place->correction);
        if (entry.header.nameLength > ZipListRecord::mostNameBytes)
            worst.note(Warning);
        visit(entry);
    }
    if (!in.skipIf(endSignature) && !in.skipIf(zip64EndSignature))
        worst.note(Warning);
} catch (const FormatError& error) {
    worst.note(EndsEarly, error);
}

} // namespace glancer::zip
