#include "archive/zip/directory.h"

#include <optional>

namespace glancer::zip {

namespace {

using enum ZipResult;

constexpr std::string_view entrySignature = "PK\1\2";
constexpr std::string_view endSignature = "PK\5\6";
constexpr int64_t endRecordBytes = 22;
constexpr int64_t longestComment = UINT16_MAX;

struct EndRecord {
    int64_t position;
    uint16_t disk;
    uint16_t directoryDisk;
    uint16_t entries;
    int64_t directorySize;
    int64_t directoryOffset;
    uint16_t commentLength;
};

struct Placement {
    int64_t directoryOffset;
    int64_t correction; ///< added to every offset: the bytes that were put before the archive
};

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

    EndRecord end{.position = tailStart + int64_t(found)};
    in.seek(end.position + std::ssize(endSignature));
    end.disk = in.u16();
    end.directoryDisk = in.u16();
    in.skip(2); // the entries on this disk
    end.entries = in.u16();
    end.directorySize = in.u32();
    end.directoryOffset = in.u32();
    end.commentLength = in.u16();
    return end;
}

std::optional<Placement> placeDirectory(ByteReader& in, const EndRecord& end, Verdict& verdict)
{
    const int64_t statedEnd = end.directoryOffset + end.directorySize;
    Placement place{end.directoryOffset, end.position - statedEnd};
    if (place.correction > 0 && end.directoryOffset == 0 && end.directorySize != 0) {
        place = {place.correction, 0};
        verdict.note(Damaged);
    } else if (place.correction != 0) {
        verdict.note(place.correction < 0 ? Damaged : Warning);
    }

    if (statedEnd == 0) {
        verdict.note(Warning);
        return std::nullopt;
    }
    const int64_t position = place.directoryOffset + place.correction;
    if (enterRecord(in, position, entrySignature))
        return place;
    if (position >= 0 && enterRecord(in, place.directoryOffset, entrySignature)) {
        verdict.note(Damaged);
        return Placement{place.directoryOffset, 0};
    }
    verdict.note(Misplaced);
    return std::nullopt;
}

DirectoryEntry readEntry(ByteReader& in, int64_t correction)
{
    in.skip(2); // the maker's version
    DirectoryEntry entry{.header = MemberHeader::read(in)};
    const uint16_t commentLength = in.u16();
    in.skip(8); // disk, attributes
    entry.localHeaderPosition = in.u32() + correction;
    const std::string_view name = asText(in.take(entry.header.nameLength));
    entry.name = name.substr(0, std::min(name.find('\0'), ZipListRecord::mostNameBytes));
    in.skip(entry.header.extraLength + commentLength);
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

void walkDirectory(ByteReader& in, Verdict& verdict, const std::function<void(const DirectoryEntry&)>& visit)
try {
    const std::optional<EndRecord> end = findEndRecord(in);
    if (!end)
        return verdict.note(Damaged);
    // Some programs number a lone disk as the second of two.
    if (end->disk != 0 && (end->disk != 1 || end->directoryDisk != 1))
        return verdict.note(MultiDisk);
    if (end->disk != 0 || end->commentLength > in.remaining())
        verdict.note(Warning);
    const std::optional<Placement> place = placeDirectory(in, *end, verdict);
    if (!place)
        return;

    in.seek(place->directoryOffset + place->correction);
    for (int i = 0; i < end->entries; ++i) {
        if (in.text(std::ssize(entrySignature)) != entrySignature)
            return verdict.note(Misplaced);
        const DirectoryEntry entry = readEntry(in, place->correction);
        if (entry.header.nameLength > ZipListRecord::mostNameBytes)
            verdict.note(Warning);
        visit(entry);
    }
    if (!in.skipIf(endSignature))
        verdict.note(Warning);
} catch (const FormatError&) {
    verdict.note(EndsEarly);
}

} // namespace glancer::zip
