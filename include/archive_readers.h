#pragma once

// The archive readers. Each lists the members of a stream, or writes one of them to a path that the host chooses, and
// keeps nothing between calls. The lists are little-endian and have no padding.

#include "include/io_object.h"

#include <cstddef>

/// Of two results, the greater is the graver.
enum class ZipResult : int16_t {
    Done = 0,
    Warning = 1, ///< a name was cut, the member was skipped, or the archive is empty or slightly irregular
    Damaged = 2, ///< also a member with bad data or a bad CRC
    Misplaced = 3,
    NoMemory = 4,
    NoStream = 9,
    MultiDisk = 11,
    WriteFailed = 50,
    EndsEarly = 51,
};

enum class TarResult : int16_t { Done, Failed };
enum class UudResult : int16_t { Done = 0, FileFailed = 1, EndsEarly = 98 };

enum class ArchiveKind : uint8_t { Uuencoded = 3, Tar = 5 };

#pragma pack(push, 1)

/// The records follow back to back, and a NUL follows the last.
struct ZipListHeader {
    int16_t count;
    int16_t longestName;
};

/// The name follows.
struct ZipListRecord {
    static constexpr size_t mostNameBytes = 79;

    int16_t length; ///< of the record with its name
    uint32_t size;
    int16_t month;
    int16_t day;
    int16_t year; ///< its last two digits
    int16_t hour;
    int16_t minute;
};

struct ArchiveEntry {
    static constexpr int16_t unknownYear = -1;
    static constexpr uint8_t unknown = 0xFF;

    int32_t size;
    int16_t year = unknownYear; ///< since 1900, in UTC
    uint8_t month = unknown;
    uint8_t day = unknown;
    uint8_t hour = unknown;
    uint8_t minute = unknown;
    char name[50]; ///< without a NUL when it is full
};

/// One block of a HostPool, which the host frees. Room for capacity + 1 entries follows these fields.
struct ArchiveEntryList {
    static constexpr int16_t mostEntries = 1000;

    int16_t count;
    int16_t capacity;
    int16_t longestName;
    ArchiveKind kind;

    ArchiveEntry* entries() { return reinterpret_cast<ArchiveEntry*>(this + 1); }
};

#pragma pack(pop)

static_assert(sizeof(ZipListRecord) == 16 && sizeof(ArchiveEntry) == 60 && sizeof(ArchiveEntryList) == 7);

namespace archive_readers {
constexpr const char* zipFileName = "qbzipvwr.dll";
constexpr const char* tarFileName = "qbtarvwr.dll";
constexpr const char* uudFileName = "qbuudvwr.dll";
constexpr int listOrdinal = 10;
constexpr int extractOrdinal = 11;
} // namespace archive_readers

extern "C" {

/// A record that does not fit the buffer is left out without notice.
ZipResult GETZIPINFO(IoObject* archive, char* buffer, int32_t bufferSize);
/// Takes the name as it is listed. Of several members with that name the last is written; of none, no file.
ZipResult GETZIPFILE(IoObject* archive, const char* name, const char* outputPath);

/// Null for an archive that is empty or cannot be walked.
ArchiveEntryList* GETTARINFO(IoObject* archive);
TarResult GETTARFILE(IoObject* archive, int16_t index, const char* outputPath);

/// Null for a file without a complete section.
ArchiveEntryList* GETUUDINFO(IoObject* file);
UudResult GETUUDFILE(IoObject* file, int16_t index, const char* outputPath);
}
